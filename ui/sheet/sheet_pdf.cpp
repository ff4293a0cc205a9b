#include "ui/sheet/sheet_pdf.hpp"

#include <filesystem>
#include <system_error>

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tavro {

namespace {

// QPdfWriter's resolution: 1200 units to the inch.
constexpr int kPdfResolution = 1200;

}  // namespace

QPageSize::PageSizeId PageSizeOf(TSheetPage page) {
    return page == TSheetPage::A4 ? QPageSize::A4 : QPageSize::Letter;
}

bool WriteSheetPdf(const std::string& path, const TObservation& obs, const TSheetRequest& request,
                   std::string& error) {
    const TSheetBuild build = BuildSheet(obs, request);
    if (!build.Problem.empty()) {
        error = build.Problem;
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "cannot write " + path + ": not a regular file";
        return false;
    }

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(PageSizeOf(request.Page)), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("Tavro"));
        writer.setTitle(QString::fromStdString(build.Content.Texts.Title));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "cannot write " + path + ": the PDF could not be started";
            file.cancelWriting();
            return false;
        }
        PaintSheet(painter, kPdfResolution / 25.4, build.Content);
        painter.end();
    }
    if (!file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace tavro
