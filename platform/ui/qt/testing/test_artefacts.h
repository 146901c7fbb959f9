// Where the Qt tests save their window grabs: the folder BV_TEST_ARTEFACTS names (CTest
// sets the build tree's test-artefacts folder), else "test-artefacts" below the current one.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace bv::ui::qt::testing {

// Saves `image` as `relativePath` (e.g. "wizard/page_1.png") below the artefacts folder.
inline void SaveTestArtefact(const QImage& image, const QString& relativePath) {
    const char* root = std::getenv("BV_TEST_ARTEFACTS");
    QDir dir(QString::fromUtf8(root ? root : "test-artefacts"));
    dir.mkpath(QFileInfo(relativePath).path());
    image.save(dir.filePath(relativePath));
}

inline void SaveGrab(QWidget& widget, const QString& relativePath) {
    SaveTestArtefact(widget.grab().toImage(), relativePath);
}

}  // namespace bv::ui::qt::testing
