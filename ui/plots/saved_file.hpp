#pragma once

#include <functional>

#include <QIODevice>
#include <QString>

namespace tavro {

// Writes a file whole or not at all: `write` fills a temporary file beside
// `path`, which then replaces `path` in one step. A name that exists but is
// not a regular file (a folder, a device, a FIFO) is refused and left alone.
// False with the reason in `error` when anything fails; `path` is then as it was.
bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error);

}  // namespace tavro
