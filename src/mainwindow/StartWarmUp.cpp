#include "mainwindow/StartWarmUp.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

#include "lookup/TranslationRtf.h"
#include "mainwindow/ProgramFont.h"
#include "mainwindow/RtfTextDocument.h"

namespace {

// Letters of both languages, with every Romanian diacritic, in both cases.
constexpr char16_t kSample[] = u"VELTA Aa Bb casă Câine Îngheţat Şi ŞŢ ăâîşţ ĂÂÎŞŢ (n.) - 0123;";

// A translation as the pane shows one: headings, a label and a phrase, in the pane's fonts.
QByteArray SampleTranslation() {
    QByteArray buffer;
    TranslationRtf doc(buffer);
    doc.Heading(kSample);
    doc.DictionaryHeading(1, "General");
    doc.PartHeading("noun");
    doc.Target("casă");
    doc.Label("fam.");
    doc.Separator();
    doc.PhraseSection();
    doc.Phrase("acasă", "at home");
    return doc.Finish();
}

}  // namespace

void WarmUpForMainWindow() {
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const QString sample = QString::fromUtf16(kSample);
        for (const int pixels : {12, 13, 14}) {
            for (const bool bold : {false, true}) {
                painter.setFont(ProgramFont::OfPixelSize(pixels, bold));
                painter.drawText(0, 20, sample);
            }
        }
        QTextEdit pane;
        RtfTextDocument::Load(*pane.document(), SampleTranslation(), pane.logicalDpiX());
        pane.document()->drawContents(&painter);
    }
    // The widget kinds of the window, polished and drawn once off screen.
    QLineEdit box(QString::fromUtf16(kSample));
    box.setFont(ProgramFont::OfPixelSize(13));
    box.render(&image);
    QTableView list;
    list.render(&image);
}
