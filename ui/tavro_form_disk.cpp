// The disk picture: repainted from the observation by the disk painter and
// shown in the picture frame.
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "ui/disk/disk_painter.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

void TTavroForm::RedrawDisk() {
    tavro::RedrawDisk(Observation, Picture);
    Image->setPixmap(QPixmap::fromImage(Picture));
}

}  // namespace tavro
