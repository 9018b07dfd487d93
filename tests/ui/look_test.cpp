// How the windows read: the toolkit's own texts in Japanese, whole file
// names in the list, group boxes around their controls, the delete box on
// the photo.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/qt_setup.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "viewer_fixture.h"

namespace {

TEST(ToolkitTranslation, StandardButtonsAreJapanese)
{
    ASSERT_TRUE(LoadToolkitTranslation());
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
}

TEST_F(ViewerTest, FileListRowsHoldAWholeLineOfText)
{
    TempFolder photos;
    WritePhotos(photos, {"IMG_0001.JPG", "IMG_0002.JPG"});
    StartProgram();
    PickFile(photos.File("IMG_0001.JPG"));

    const QListWidget& list = *form2().FileListBox1;
    const int lineHeight = list.fontMetrics().height();
    for (int row = 0; row < list.count(); ++row)
        EXPECT_GE(list.visualItemRect(list.item(row)).height(), lineHeight) << row;
    EXPECT_GE(list.visualItemRect(list.item(1)).top(), list.visualItemRect(list.item(0)).top() + lineHeight);
}

// The first and the last row of the frame's right line in a picture of `box`
// (the caption keeps to the left): where the column differs from the window
// colour above the frame.
std::pair<int, int> RightLineRows(QGroupBox& box)
{
    const QImage picture = box.grab().toImage();
    const QRgb background = picture.pixel(picture.width() - 1, 0);
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(picture.width() - 1, y) == background)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    return {first, last};
}

TEST_F(ViewerTest, GroupBoxesDrawTheirControlsInside)
{
    StartProgram();
    struct Case {
        QGroupBox* box;
        QRect firstControl;  // in box coordinates
        QRect lastControl;
    };
    TForm2& panel = form2();
    const QPoint frameOrigin = panel.RadioGroup1->pos();
    const Case cases[] = {
        {panel.GroupBox2, panel.CheckBox2->geometry(), panel.Edit1->geometry()},
        {panel.GroupBox1, panel.RadioButton7->geometry(), panel.RadioButton3->geometry()},
        {panel.RadioGroup1, panel.RadioButton4->geometry().translated(-frameOrigin),
         panel.RadioButton6->geometry().translated(-frameOrigin)},
    };
    for (const Case& c : cases) {
        const auto [top, bottom] = RightLineRows(*c.box);
        EXPECT_LT(top, c.firstControl.top()) << c.box->title().toStdString();
        EXPECT_GT(bottom, c.lastControl.bottom()) << c.box->title().toStdString();
    }
}

TEST_F(ViewerTest, DeleteBoxIsOpaqueOverThePhoto)
{
    TempFolder photos;
    WriteJpeg(photos.File("a.jpg"), 300, 200);
    StartProgram();
    PickFile(photos.File("a.jpg"));

    QCheckBox& box = *form1().ChkDel;
    const QImage picture = form1().grab().toImage();
    const QPoint rightEdge = box.mapTo(&form1(), QPoint(box.width() - 2, 1));
    EXPECT_EQ(QColor(picture.pixel(rightEdge)), box.palette().color(form1().backgroundRole()));
}

}  // namespace
