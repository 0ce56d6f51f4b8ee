/*
 * Keeps one line strip for the object's whole life and builds its points anew at each update, so
 * no corner of the last box stays behind.
 */
#include "application/DragBox.h"

#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/LineStripObject.h"

CDragBox::CDragBox(CGraphics& graphics)
	: m_Graphics(graphics)
	, m_Outline(graphics.CreateLineStrip(nullptr))
{
	m_Outline->SetWidth(LINE_WIDTH);
	m_Outline->SetColor(CColor(1.0f, 1.0f, 1.0f, 1.0f), false);
	m_Outline->Hide();
}

CDragBox::~CDragBox()
{
	m_Graphics.RemoveObject(m_Outline, true);
}

void CDragBox::Update(bool boxDrag, SPoint press, SPoint mouse)
{
	m_Outline->ClearPoints();
	if (!boxDrag)
	{
		m_Outline->Hide();
		return;
	}
	// A press at (10, 10) with the mouse at (50, 30) gives (10, 10), (50, 10), (50, 30), (10, 30)
	// and (10, 10).
	const SPoint corners[OUTLINE_POINTS] = {press, {mouse.x, press.y}, mouse, {press.x, mouse.y}, press};
	for (const SPoint& corner : corners)
		m_Outline->AddPoint(corner.x, corner.y);
	m_Outline->Show();
}

bool CDragBox::IsShown() const
{
	return m_Outline->IsShown();
}
