// Another program for the end-to-end tests: a window whose text field holds a selected text
// and has the keyboard focus (--select TEXT), and/or the owner of a clipboard with several
// formats read from files (--own FORMAT=FILE ...). Says "ready" on its output once set up.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    std::unique_ptr<QLineEdit> edit;
    auto* mime = new QMimeData;
    bool own = false;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--select")) {
            edit = std::make_unique<QLineEdit>(args[i + 1]);
            edit->setWindowTitle(QStringLiteral("hotkey test helper"));
            edit->selectAll();
            edit->show();
            edit->activateWindow();
        } else if (args[i] == QLatin1String("--own")) {
            const QString& pair = args[i + 1];
            const qsizetype eq = pair.indexOf(u'=');
            QFile file(pair.mid(eq + 1));
            if (!file.open(QIODevice::ReadOnly)) return 2;
            mime->setData(pair.left(eq), file.readAll());
            own = true;
        }
    }
    if (own) {
        QApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    } else {
        delete mime;
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (edit && !(edit->isActiveWindow() && edit->hasFocus())) {
            edit->activateWindow();
            return;
        }
        std::puts("ready");
        std::fflush(stdout);
        poll.stop();
    });
    poll.start(20);
    return QApplication::exec();
}
