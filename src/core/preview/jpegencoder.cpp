#include "core/preview/jpegencoder.h"

#include "core/base/platformerror.h"
#include "core/preview/jpegerrorjump.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>
#include <stdexcept>

namespace tessaly {
namespace {

// What the compression is given once its parameters are set: it either starts the
// compression and writes the rows, or hands the library the coefficients. Plain data, so
// that it may live in the function that calls setjmp; `give` must not throw.
struct Feed {
    int width;
    int height;
    void (*give)(jpeg_compress_struct& info, const void* context);
    const void* context;
};

// The library's output appended to bytes through a small buffer. The bytes' room is
// reserved before, so that only the pages written are touched and nothing is copied
// after. Plain data, so that it may live in the function that calls setjmp.
struct BytesDestination {
    jpeg_destination_mgr manager;
    Bytes* bytes;
    std::array<JOCTET, 4096> buffer;
};

BytesDestination& DestinationOf(j_compress_ptr info) {
    return *reinterpret_cast<BytesDestination*>(info->dest);
}

void StartOutput(j_compress_ptr info) {
    BytesDestination& destination = DestinationOf(info);
    destination.manager.next_output_byte = destination.buffer.data();
    destination.manager.free_in_buffer = destination.buffer.size();
}

// Appends the first count bytes of the buffer; out of memory, the library stops with
// its own error.
void Append(j_compress_ptr info, std::size_t count) {
    BytesDestination& destination = DestinationOf(info);
    bool appended = true;
    try {
        destination.bytes->insert(destination.bytes->end(), destination.buffer.begin(),
                                  destination.buffer.begin() + static_cast<long>(count));
    } catch (const std::exception&) {
        appended = false;
    }
    if (!appended) {
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    }
}

boolean EmptyOutput(j_compress_ptr info) {
    Append(info, DestinationOf(info).buffer.size());
    StartOutput(info);
    return TRUE;
}

void EndOutput(j_compress_ptr info) {
    const BytesDestination& destination = DestinationOf(info);
    Append(info, destination.buffer.size() - destination.manager.free_in_buffer);
}

// Plain C data only in this function: longjmp must not skip any destructor. Returns 0,
// or the library's message number after an error.
int CompressFed(const Feed& feed, int quality, BytesDestination& destination) {
    jpeg_compress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    SetUpErrors(error.manager);
    if (setjmp(error.jump)) {
        const int code = error.manager.msg_code;
        jpeg_destroy_compress(&info);
        return code == 0 ? -1 : code;
    }
    jpeg_create_compress(&info);
    destination.manager.init_destination = StartOutput;
    destination.manager.empty_output_buffer = EmptyOutput;
    destination.manager.term_destination = EndOutput;
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(feed.width);
    info.image_height = static_cast<JDIMENSION>(feed.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    feed.give(info, feed.context);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}

Bytes Compress(const Feed& feed, int quality) {
    // Room for a stream half the size of the raw pixels: the bytes then need not grow
    // (and be copied) while the library writes. Pages never written are never touched.
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(feed.width) * static_cast<std::size_t>(feed.height) * 3 /
                  2);
    BytesDestination destination;
    destination.bytes = &bytes;
    const int code = CompressFed(feed, quality, destination);
    if (code != 0) {
        throw PlatformError(PlatformError::Kind::Jpeg, std::to_string(code));
    }
    return bytes;
}

// Where the rows to compress come from: row y as RGB, either in place or converted into
// the buffer given.
struct RowSource {
    const std::uint8_t* (*row)(const void* context, int y, std::uint8_t* buffer);
    const void* context;
};

void GiveRows(jpeg_compress_struct& info, const void* context) {
    const auto& source = *static_cast<const RowSource*>(context);
    jpeg_start_compress(&info, TRUE);
    // Released with the compression object. One spare byte: a row source may write each
    // pixel as four bytes.
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                  JPOOL_IMAGE, info.image_width * 3 + 1, 1);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(
            source.row(source.context, static_cast<int>(info.next_scanline), buffer[0]));
        jpeg_write_scanlines(&info, &row, 1);
    }
}

Bytes CompressRows(int width, int height, const RowSource& source, int quality) {
    return Compress(Feed{width, height, GiveRows, &source}, quality);
}

const std::uint8_t* RgbRow(const void* context, int y, std::uint8_t*) {
    const auto& image = *static_cast<const RgbImage*>(context);
    return image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
}

// Each index's red, green and blue bytes and a spare one, as one word: a pixel is then
// one load and one four-byte store, the spare byte overwritten by the next pixel.
struct PaletteRows {
    const SlotPicture& picture;
    std::array<std::uint32_t, 256> words;
};

PaletteRows PaletteRowsOf(const SlotPicture& picture) {
    PaletteRows rows{picture, {}};
    const IndexColours colours = ColoursOf(picture.colourTable);
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const std::uint8_t bytes[4] = {colours[index].red, colours[index].green,
                                       colours[index].blue, 0};
        std::memcpy(&rows.words[index], bytes, sizeof bytes);
    }
    return rows;
}

const std::uint8_t* PaletteRow(const void* context, int y, std::uint8_t* buffer) {
    const auto& rows = *static_cast<const PaletteRows*>(context);
    const auto width = static_cast<std::size_t>(rows.picture.width);
    const std::uint8_t* index = rows.picture.pixels.data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x) {
        std::memcpy(buffer + 3 * x, &rows.words[index[x]], 4);
    }
    return buffer;
}

static_assert(sizeof(JCOEF) == sizeof(std::int16_t));

// Where each block of a component lies among the pieces: a component sampled twice
// across and down (luminance) has four blocks in a piece, the others one.
struct BlockPlace {
    std::size_t piece;
    std::size_t block;
};

BlockPlace PlaceOf(int component, JDIMENSION column, JDIMENSION row, JDIMENSION pieceColumns) {
    if (component == 0) {
        return {row / 2 * pieceColumns + column / 2, row % 2 * 2 + column % 2};
    }
    return {row * pieceColumns + column, static_cast<std::size_t>(3 + component)};
}

// The components as the compression lays them out: luminance sampled 2x2, the colour
// differences 1x1. The library has set them so when its defaults were set.
bool SampledAsPieces(const jpeg_component_info* components, int count) {
    return count == 3 && components[0].h_samp_factor == 2 && components[0].v_samp_factor == 2 &&
           components[1].h_samp_factor == 1 && components[1].v_samp_factor == 1 &&
           components[2].h_samp_factor == 1 && components[2].v_samp_factor == 1;
}

// Calls visit(block, place) for each block of the library's coefficient arrays of a
// picture of pieceColumns x pieceRows pieces, writable or not.
template <class Visit>
void ForEachBlock(j_common_ptr common, const jpeg_component_info* components,
                  jvirt_barray_ptr* arrays, JDIMENSION pieceColumns, JDIMENSION pieceRows,
                  boolean writable, Visit visit) {
    for (int c = 0; c < 3; ++c) {
        const JDIMENSION columns = pieceColumns * components[c].h_samp_factor;
        const JDIMENSION rows = pieceRows * components[c].v_samp_factor;
        for (JDIMENSION row = 0; row < rows; ++row) {
            JBLOCKROW blocks =
                (*common->mem->access_virt_barray)(common, arrays[c], row, 1, writable)[0];
            for (JDIMENSION column = 0; column < columns; ++column) {
                visit(blocks[column], PlaceOf(c, column, row, pieceColumns));
            }
        }
    }
}

struct PieceSource {
    const PieceCoefficients* pieces;
    const std::uint32_t* pieceOf;
};

void GivePieces(jpeg_compress_struct& info, const void* context) {
    const auto& source = *static_cast<const PieceSource*>(context);
    auto* const common = reinterpret_cast<j_common_ptr>(&info);
    if (!SampledAsPieces(info.comp_info, info.num_components)) {
        ERREXIT(&info, JERR_BAD_SAMPLING);
    }
    const JDIMENSION pieceColumns = info.image_width / PieceSize;
    const JDIMENSION pieceRows = info.image_height / PieceSize;
    // The library keeps this list until the compression is finished.
    auto* const arrays = static_cast<jvirt_barray_ptr*>(
        (*info.mem->alloc_small)(common, JPOOL_IMAGE, sizeof(jvirt_barray_ptr) * 3));
    for (int c = 0; c < 3; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        arrays[c] = (*info.mem->request_virt_barray)(
            common, JPOOL_IMAGE, FALSE, pieceColumns * component.h_samp_factor,
            pieceRows * component.v_samp_factor, component.v_samp_factor);
    }
    jpeg_write_coefficients(&info, arrays);
    ForEachBlock(common, info.comp_info, arrays, pieceColumns, pieceRows, TRUE,
                 [&source](JBLOCK& block, BlockPlace place) {
                     const PieceCoefficients& piece = source.pieces[source.pieceOf[place.piece]];
                     std::memcpy(block, piece.blocks[place.block].data(), sizeof(JBLOCK));
                 });
}

// Reads the coefficients of a file made by the compression above into `pieces`, room for
// columns x rows of them. Plain C data only, for longjmp; returns 0 or the library's
// message number.
int ReadPieces(const Bytes& file, PieceCoefficients* pieces, JDIMENSION columns, JDIMENSION rows) {
    jpeg_decompress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    SetUpErrors(error.manager);
    if (setjmp(error.jump)) {
        const int code = error.manager.msg_code;
        jpeg_destroy_decompress(&info);
        return code == 0 ? -1 : code;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
    if (!SampledAsPieces(info.comp_info, info.num_components) ||
        info.image_width != columns * PieceSize || info.image_height != rows * PieceSize) {
        ERREXIT(&info, JERR_BAD_SAMPLING);
    }
    ForEachBlock(reinterpret_cast<j_common_ptr>(&info), info.comp_info, arrays, columns, rows,
                 FALSE, [pieces](const JBLOCK& block, BlockPlace place) {
                     std::memcpy(pieces[place.piece].blocks[place.block].data(), block,
                                 sizeof(JBLOCK));
                 });
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

bool MadeOfPieces(int width, int height) {
    return width > 0 && height > 0 && width % PieceSize == 0 && height % PieceSize == 0;
}

} // namespace

std::vector<PieceCoefficients> PiecesOf(const SlotPicture& picture, int quality) {
    if (!MadeOfPieces(picture.width, picture.height)) {
        throw std::invalid_argument("PiecesOf: a picture not made of whole pieces");
    }
    const auto columns = static_cast<JDIMENSION>(picture.width / PieceSize);
    const auto rows = static_cast<JDIMENSION>(picture.height / PieceSize);
    std::vector<PieceCoefficients> pieces(std::size_t{columns} * rows);
    const int code = ReadPieces(EncodeJpeg(picture, quality), pieces.data(), columns, rows);
    if (code != 0) {
        throw PlatformError(PlatformError::Kind::Jpeg, std::to_string(code));
    }
    return pieces;
}

Bytes EncodePieces(int width, int height, int quality, const std::vector<PieceCoefficients>& pieces,
                   const std::uint32_t* pieceOf) {
    if (!MadeOfPieces(width, height)) {
        throw std::invalid_argument("EncodePieces: a picture not made of whole pieces");
    }
    const PieceSource source{pieces.data(), pieceOf};
    return Compress(Feed{width, height, GivePieces, &source}, quality);
}

Bytes EncodeJpeg(const RgbImage& image, int quality) {
    return CompressRows(image.width, image.height, RowSource{RgbRow, &image}, quality);
}

Bytes EncodeJpeg(int width, int height, int quality,
                 const std::function<const std::uint8_t*(int y)>& row) {
    const auto asked = [](const void* context, int y, std::uint8_t*) {
        return (*static_cast<const std::function<const std::uint8_t*(int)>*>(context))(y);
    };
    return CompressRows(width, height, RowSource{asked, &row}, quality);
}

Bytes EncodeJpeg(const SlotPicture& picture, int quality) {
    const PaletteRows rows = PaletteRowsOf(picture);
    return CompressRows(picture.width, picture.height, RowSource{PaletteRow, &rows}, quality);
}

} // namespace tessaly
