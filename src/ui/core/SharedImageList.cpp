#include "ui/core/SharedImageList.h"

#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cassert>

namespace corvane::ui
{

namespace
{
// The pictogram files, in the order of the positions.
constexpr std::array<const char*, image::kCount> kFiles = {
    "colourise",
    "delete-ghosts",
    "undo",
    "redo",
    "save",
    "frame-all",
    "vertical-axis",
    "labels",
    "label-options",
    "directions",
    "help",
    "play",
    "stop",
    "options",
    "page-views",
    "page-dictionary",
    "page-lookup",
    "page-tree",
    "page-dissection",
    "tree-single",
    "tree-select-all",
    "tree-select-none",
    "tree-latin",
    "tree-invert",
    "system-skin",
    "system-bones",
    "system-teeth",
    "system-cartilage",
    "system-muscles",
    "system-ligaments",
    "system-arteries",
    "system-veins",
    "system-nerves",
    "system-brain",
    "system-lymph",
    "system-heart",
    "system-mammary",
    "system-digestive",
    "system-kidney",
    "system-liver",
    "system-respiratory",
    "system-reproductive",
    "system-eye",
    "system-ear",
    "part-hide",
    "part-info",
    "part-images",
    "part-mesh",
    "part-video",
    "page-quiz",
};

// Each pictogram is drawn for ratio 1 and 2 from its vector form, so neither picture is
// a scaled copy of the other.
QPixmap render(QSvgRenderer& svg, qreal ratio)
{
    const int side = qRound(kSharedImageSize * ratio);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, side, side));
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

const std::array<QIcon, image::kCount>& icons()
{
    static const std::array<QIcon, image::kCount> list = []
    {
        std::array<QIcon, image::kCount> made;
        for (int i = 0; i < image::kCount; ++i)
        {
            QSvgRenderer svg(
              QStringLiteral(":/corvane/icons/%1.svg").arg(QLatin1String(kFiles[i])));
            assert(svg.isValid() && "SharedIcon(): expected every pictogram in the resources");
            made[i].addPixmap(render(svg, 1.0));
            made[i].addPixmap(render(svg, 2.0));
        }
        return made;
    }();
    return list;
}
} // namespace

const QIcon& SharedIcon(int image)
{
    static const QIcon none;
    if (image < 0 || image >= image::kCount)
    {
        return none;
    }
    return icons()[static_cast<size_t>(image)];
}

QPixmap SharedPixmap(int image, qreal devicePixelRatio)
{
    return SharedIcon(image).pixmap(QSize(kSharedImageSize, kSharedImageSize), devicePixelRatio);
}

int SharedImageCount()
{
    return image::kCount;
}

} // namespace corvane::ui
