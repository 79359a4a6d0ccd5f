/*
 * Wraps each of the tool's file reads, mappings, checks, writes and package decodes in ForFile, so
 * that a PlatformError from any of them becomes a Failure naming a file. Other exceptions pass
 * through unchanged. ProgramDataDir finds the program's folder from the link /proc/self/exe.
 */
#include "cli/clitool.h"

#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/slots/catalogue.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace tessaly::cli {

std::string ProgramDataDir() {
    // readlink writes no terminating NUL and reports only how many bytes it wrote. A result that
    // fills the whole buffer may be a cut-off path, so it counts as a failure, just like an error
    // (n < 0).
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) {
        throw Failure("/proc/self/exe", "cannot find the program's own folder");
    }
    path.resize(static_cast<std::size_t>(n));
    return ProgramDirOf(path);
}

void ForFile(const std::string& file, const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        // "cannot be opened: No such file or directory": the reason in the C library's words.
        const auto withReason = [&](const std::string& message) {
            // A reason of 0 means no system error number, so the message then gets no ": reason"
            // suffix.
            return error.Reason() == 0 ? message
                                       : message + ": " + SystemReasonText(error.Reason());
        };
        switch (error.TextKind()) {
        case PlatformError::Kind::CannotOpen:
            throw Failure(error.Subject(), withReason("cannot be opened"));
        case PlatformError::Kind::CannotCreate:
            throw Failure(error.Subject(), withReason("cannot be written"));
        default:
            // Errors other than open and create failures are charged to the file the caller named,
            // with the error's own message.
            throw Failure(file, error.what());
        }
    }
}

Bytes ReadInput(const std::string& file, std::size_t maxBytes) {
    Bytes bytes;
    ForFile(file, [&] { bytes = ReadWholeFile(file, maxBytes); });
    return bytes;
}

MappedFile MapInput(const std::string& file) {
    // The mapping is made inside the action. ForFile either returns after the whole action or
    // throws, so input is always engaged when it is moved out below.
    std::optional<MappedFile> input;
    ForFile(file, [&] { input.emplace(file, DefaultMaxFileBytes); });
    return std::move(*input);
}

void VerifyInput(const std::string& file, const MappedFile& input) {
    ForFile(file, [&] { input.Verify(); });
}

void WriteOutput(const std::string& file, const Bytes& bytes) {
    ForFile(file, [&] { WriteFileAtomically(file, bytes); });
}

RoomPackage DecodePackageOf(const std::string& file, const Bytes& bytes) {
    RoomPackage package;
    // Only PlatformErrors from decoding become a Failure here. Any other exception thrown by the
    // decoders leaves ForFile as it is.
    ForFile(file, [&] {
        package = DecodeRoomPackage(
            bytes, [](std::span<const std::uint8_t> bitmap) { return DecodeBmp(bitmap); });
    });
    return package;
}

RoomPackage ReadPackage(const std::string& file) {
    return DecodePackageOf(file, ReadInput(file, MaxPackageFileBytes));
}

} // namespace tessaly::cli
