// The outline of a box being dragged over the map, drawn on headless OpenGL: a closed white line of two pixels
// through the press and the mouse, and nothing once the drag ends.
#include "../../vantorlib/graphics/GlGraphicsFixture.h"
#include "application/DragBox.h"
#include "graphics/RenderDevice.h"

namespace
{
constexpr uint32_t DRAG_BOX_CLEAR = 0xFF305030;
constexpr uint32_t DRAG_BOX_WHITE = 0xFFFFFFFF;

class DragBoxPixels : public CGlGraphicsFixture
{
protected:
	CPixelImage DrawFrame()
	{
		Device().BeginScene();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, DRAG_BOX_CLEAR, 1.0f, 0);
		m_Graphics->RenderInterface(false);
		Device().EndScene();
		return ReadBack();
	}
};
}

// A drag from the lower right to the upper left draws the same box as the other way round; the line runs along
// all four sides and leaves the inside and the outside clear.
TEST_F(DragBoxPixels, ADragInProgressDrawsAClosedWhiteOutline)
{
	if (!IsReady())
		return;
	CDragBox box(*m_Graphics);
	box.Update(true, SPoint{200, 180}, SPoint{40, 50});
	const CPixelImage picture = DrawFrame();
	for (const auto& [x, y] : {std::pair{120, 50}, {200, 120}, {120, 180}, {40, 120}, {40, 50}, {200, 180}})
		EXPECT_EQ(picture.GetPixel(x, y), DRAG_BOX_WHITE) << x << ", " << y;
	for (const auto& [x, y] : {std::pair{120, 120}, {120, 46}, {204, 120}, {120, 184}, {36, 120}})
		EXPECT_EQ(picture.GetPixel(x, y), DRAG_BOX_CLEAR) << x << ", " << y;
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/drag_box.png"));

	box.Update(false, SPoint{200, 180}, SPoint{40, 50});
	const CPixelImage after = DrawFrame();
	EXPECT_EQ(after.GetPixel(120, 50), DRAG_BOX_CLEAR) << "the drag ended";
}
