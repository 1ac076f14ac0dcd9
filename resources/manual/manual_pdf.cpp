// Turns a manual written in Markdown into a PDF with Qt's own text layout (run by the build):
//   zavo_manual_pdf MANUAL.md OUT.pdf "TITLE"
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

constexpr int kResolutionDpi = 300;
constexpr double kMarginMm = 18.0;
constexpr int kBodyFontPt = 10;

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zavo_manual_pdf MANUAL.md OUT.pdf TITLE\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zavo_manual_pdf: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QPdfWriter writer(args[2]);
    writer.setResolution(kResolutionDpi);
    writer.setTitle(args[3]);
    writer.setCreator(QStringLiteral("zavo"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(kBodyFontPt);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("code { font-family: 'DejaVu Sans Mono'; }"));
    document.setMarkdown(markdown);
    // print() lays the text out on the writer's pages and numbers them.
    document.print(&writer);
    return 0;
}
