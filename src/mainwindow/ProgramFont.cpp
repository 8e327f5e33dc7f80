#include "mainwindow/ProgramFont.h"

namespace ProgramFont {

QStringList Families() {
    // Noto Sans and DejaVu Sans draw the letters apart too; Arial is the last resort.
    return {QStringLiteral("Open Sans"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("Arial")};
}

QFont OfPixelSize(int pixels, bool bold) {
    QFont font;
    font.setFamilies(Families());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace ProgramFont
