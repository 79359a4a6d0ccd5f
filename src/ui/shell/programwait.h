#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QEventLoop;
class QPushButton;

namespace tessaly {

// How a wait for another program ended.
enum class ProgramWaitEnd { Ended, Stopped, NotStarted };

// A small window that says the program waits for another program (the image editor),
// with a button that stops waiting. While it waits, every other window of the program
// keeps painting and answering the window manager but takes no input and runs no
// command; a close request to the owner is refused and reported through onCloseRefused.
// Closing the wait window stops waiting too.
class ProgramWait : public QDialog {
    Q_OBJECT

  public:
    ProgramWait(QWidget& owner, const QString& text, const QString& stopCaption);

    QPushButton* StopBtn;
    std::function<void()> onCloseRefused;

    // Starts the program with the arguments, on its own so that it outlives a stop and
    // this program's end, and waits until it ends or the user stops waiting.
    ProgramWaitEnd Run(const QString& program, const QStringList& arguments);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Stop();
    void LockOtherWindows();
    void UnlockOtherWindows();
    bool IsMine(QObject* object) const;

    QWidget& owner_;
    QEventLoop* loop_ = nullptr;
    bool stopped_ = false;
    std::vector<QPointer<QWidget>> locked_;
};

} // namespace tessaly
