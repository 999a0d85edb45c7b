// A bare Qt Widgets window to compare the calculator's start-up with: a main
// window with a three-menu menu bar and 40 push buttons placed in code in a
// fixed 480 x 288 client area, the way the calculator builds its window,
// and nothing else. Used by scripts/bench-startup.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_E), &window, &QWidget::close);
    QMenu *view = window.menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&One"), QKeySequence(Qt::Key_O), &window, [] {});
    view->addAction(QStringLiteral("&Two"), QKeySequence(Qt::Key_W), &window, [] {});
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    auto *client = new QWidget(&window);
    client->setFixedSize(480, 288);
    window.setCentralWidget(client);
    for (int i = 0; i < 40; ++i) {
        auto *button = new QPushButton(QString::number(i), client);
        button->setGeometry(8 + (i % 8) * 58, 88 + (i / 8) * 40, 50, 33);
        button->setFocusPolicy(Qt::NoFocus);
    }
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(270, 245);
    window.show();
    return QApplication::exec();
}
