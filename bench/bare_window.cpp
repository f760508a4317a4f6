// The yardstick for the program's start-up time: a bare Qt program that shows an
// empty main window of the builder window's size, the same way (fixed size,
// centred, activated), and quits once the window has been painted for the first
// time. tools/bench-startup.sh times it beside `alertsmith --quit-after-show`.
//
//   bench_bare_window [--size WIDTHxHEIGHT]   (the window's size in pixels)

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// An empty client area that ends the program after its first paint.
class QuitAfterPaint : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            // Leave the paint first, so the frame reaches the screen.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_painted = false;
};

QSize parseSize(const QStringList& args, bool& ok) {
    ok = true;
    const qsizetype at = args.indexOf(QStringLiteral("--size"));
    if (at < 0) {
        return {529, 409};  // the builder window's client area at its design size
    }
    const QStringList parts = args.value(at + 1).split(QLatin1Char('x'));
    bool w = false;
    bool h = false;
    const QSize size(parts.value(0).toInt(&w), parts.value(1).toInt(&h));
    ok = parts.size() == 2 && w && h && size.width() > 0 && size.height() > 0;
    return size;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bool ok = false;
    const QSize size = parseSize(QApplication::arguments(), ok);
    if (!ok) {
        std::fputs("usage: bench_bare_window [--size WIDTHxHEIGHT]\n", stderr);
        return 2;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setCentralWidget(new QuitAfterPaint(&window));
    window.setFixedSize(size);
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - size.width()) / 2,
                    area.y() + (area.height() - size.height()) / 2);
    }
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
