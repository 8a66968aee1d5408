// The second reference of the start-up benchmark: a small real window, a main window with a
// label and a menu bar of four menus, built with the dialer's compiler flags. Unlike the
// empty window, it lays out text before it is mapped, as every window with text does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("A small window"), &window));
    for (const char* title : {"&File", "&Edit", "&Setup", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("&Open"));
        menu->addAction(QStringLiteral("E&xit"));
    }
    window.show();
    return app.exec();
}
