#pragma once

#include <QPixmap>

// The picture stored in the program's resources under the id (":/pictures/<id>",
// any image format Qt reads). A null pixmap when the resource is missing, empty
// or not a picture.
QPixmap LoadResourcePicture(int resourceId);
