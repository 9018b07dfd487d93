/*
 * A proxy style takes over only the geometry and painting of group boxes. subControlRect puts the
 * frame half a caption height below the box's top and cuts the caption's gap at a fixed left
 * offset. drawComplexControl clips that gap out of an etched frame and then writes the caption
 * into it. Every other control and sub-control falls through to the base style. DrawAsDesigned
 * gives each box its own style instance.
 */
#include "ui/designed_group_box.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {

constexpr int CaptionLeft = 8;     // where the caption's gap in the top line starts
constexpr int CaptionPadding = 2;  // space between the line and the caption on either side

class DesignedGroupBoxStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int captionHeight = box->fontMetrics.height();
        // With a 12-pixel-high font the frame starts 6 pixels down, so the top line runs through
        // the middle of the caption.
        const QRect frame = box->rect.adjusted(0, captionHeight / 2, 0, 0);
        switch (part) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxLabel:
            if (box->text.isEmpty())
                return {};
            // The caption spans its text plus padding on both sides, starting at CaptionLeft; text
            // 40 pixels wide gives a rectangle from x 8 with width 44.
            return {CaptionLeft, 0, box->fontMetrics.horizontalAdvance(box->text) + 2 * CaptionPadding,
                    captionHeight};
        case SC_GroupBoxContents:
            // Contents sit two pixels inside the frame on every side, within the etched line.
            return frame.adjusted(2, 2, -2, -2);
        default:
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->save();
        // Clipping the caption rectangle out leaves the gap in the top line; save and restore keep
        // that clip from reaching the text drawn afterwards.
        painter->setClipRegion(QRegion(box->rect).subtracted(caption));
        // An etched line: shadow, then light one pixel further in.
        qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
        painter->restore();
        // An empty caption has an empty rectangle, so the line runs unbroken and no text is drawn.
        if (!caption.isEmpty()) {
            drawItemText(painter, caption.adjusted(CaptionPadding, 0, -CaptionPadding, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                         box->state & State_Enabled, box->text, QPalette::WindowText);
        }
    }
};

}  // namespace

void DrawAsDesigned(QGroupBox* box)
{
    auto* style = new DesignedGroupBoxStyle;
    // A widget's setStyle does not take ownership, so parenting the style to the box deletes it
    // with the box.
    style->setParent(box);
    box->setStyle(style);
}
