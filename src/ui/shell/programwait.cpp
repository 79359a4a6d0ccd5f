#include "ui/shell/programwait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace tessaly {
namespace {

// How often a process whose end cannot be watched is asked whether it still runs.
constexpr int PollMilliseconds = 100;

// Calls ended once the process has ended. The process is not this program's child (it
// was started on its own), so its end is watched through a process file descriptor,
// which tells of the end whether or not anyone has reaped it; where the system has none,
// it is asked after at intervals. False when it has ended already.
class ProcessEndWatch {
  public:
    ProcessEndWatch(qint64 pid, const std::function<void()>& ended) {
        descriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
        if (descriptor_ >= 0) {
            notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, ended);
            return;
        }
        running_ = errno != ESRCH;
        poll_.setInterval(PollMilliseconds);
        QObject::connect(&poll_, &QTimer::timeout, [pid, ended] {
            if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                ended();
            }
        });
        poll_.start();
    }
    ~ProcessEndWatch() {
        notifier_.reset();
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;

    bool Running() const { return running_; }

  private:
    int descriptor_ = -1;
    bool running_ = true;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer poll_;
};

} // namespace

ProgramWait::ProgramWait(QWidget& owner, const QString& text, const QString& stopCaption)
    : QDialog(nullptr), owner_(owner) {
    setObjectName(QStringLiteral("ProgramWait"));
    setWindowTitle(owner.windowTitle());
    setFont(owner.font());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    StopBtn = new QPushButton(stopCaption, this);
    StopBtn->setObjectName(QStringLiteral("StopBtn"));
    StopBtn->setAutoDefault(false);
    layout->addWidget(StopBtn, 0, Qt::AlignRight);
    connect(StopBtn, &QPushButton::clicked, this, &ProgramWait::Stop);
}

ProgramWaitEnd ProgramWait::Run(const QString& program, const QStringList& arguments) {
    QProcess starter;
    starter.setProgram(program);
    starter.setArguments(arguments);
    qint64 pid = 0;
    if (!starter.startDetached(&pid)) {
        return ProgramWaitEnd::NotStarted;
    }
    QEventLoop loop;
    ProcessEndWatch watch(pid, [&loop] { loop.exit(); });
    if (!watch.Running()) {
        return ProgramWaitEnd::Ended;
    }
    stopped_ = false;
    loop_ = &loop;
    show();
    LockOtherWindows();
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    UnlockOtherWindows();
    loop_ = nullptr;
    hide();
    return stopped_ ? ProgramWaitEnd::Stopped : ProgramWaitEnd::Ended;
}

void ProgramWait::Stop() {
    if (loop_) {
        stopped_ = true;
        loop_->exit();
    }
}

void ProgramWait::closeEvent(QCloseEvent* event) {
    event->ignore();
    Stop();
}

// The other windows are disabled, which keeps input from them; the filter keeps the
// shortcuts of their items from running commands and refuses the owner's close.
bool ProgramWait::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && !IsMine(watched)) {
        return true;
    }
    if (event->type() == QEvent::Close && watched == &owner_) {
        event->ignore();
        if (onCloseRefused) {
            onCloseRefused();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ProgramWait::IsMine(QObject* object) const {
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == this;
}

void ProgramWait::LockOtherWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            locked_.emplace_back(window);
        }
    }
}

void ProgramWait::UnlockOtherWindows() {
    for (const QPointer<QWidget>& window : locked_) {
        if (window) {
            window->setEnabled(true);
        }
    }
    locked_.clear();
}

} // namespace tessaly
