/*
 * Moves a window's buttons and text boxes behind a fixed frame. Each piece of content keeps the
 * home position from its definition, and SetPosition places it at home plus window position minus
 * scroll offset. A scrollbar change arrives in OnChanged, which stores the offset, moves the
 * content and runs UpdateLayout to show or hide the bars and crop the child buttons. The controls
 * are registered with the manager and held here by plain pointer; the scrollbars report their own
 * deletion.
 */
#include "gui/ScrollWindow.h"

#include <algorithm>

#include "core/Clock.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteObject.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/ScrollWindowButton.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "gui/WindowRoot.h"

namespace
{
	constexpr float ScrollWindowLayer = 94.0f;

	SPoint ScrollPointSum(SPoint a, SPoint b, SPoint minus)
	{
		// Home 100 in a window at 50 scrolled by 30 lands at 120. The result is cut to 16 bits.
		return SPoint{static_cast<int16_t>(a.x + b.x - minus.x), static_cast<int16_t>(a.y + b.y - minus.y)};
	}
}

CScrollWindow::CScrollWindow(CGraphics& graphics, CGuiManager& manager, const SScrollWindowDefinition& definition, const CGuiType* type)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_Position(definition.position)
	, m_Size(definition.size)
	, m_Root(std::make_unique<CWindowRoot>(PackPoint(manager.GetScreenSize())))
{
	m_Root->AttachLast(&graphics.GetInterfaceRoot());
	m_Background = MakeButton(definition.background);
	m_TopBorder = MakeButton(definition.horizontalBorder);
	m_RightBorder = MakeButton(definition.verticalBorder);
	m_LeftBorder = MakeButton(definition.verticalBorder);
	m_BottomBorder = MakeButton(definition.horizontalBorder);
	for (const SButtonDefinition& button : definition.buttons)
		if (button.name != definition.background.name && button.name != definition.horizontalBorder.name &&
			button.name != definition.verticalBorder.name)
			m_Children.push_back({button.name, MakeButton(button), button.position});
	for (const STextBoxDefinition& textBox : definition.textBoxes)
	{
		auto* box = new CTextBox(graphics, manager, textBox, m_Root.get(), manager.GetScreenSize());
		manager.Register(box);
		box->ShowText();
		m_TextBoxes.push_back({textBox.name, box, textBox.position});
	}
	m_Background->SetWindowPart(true);
	// From here GetSize reports the defined size, which the layout takes as the frame.
	m_Background->SetSize(m_Size);
	// The bars come after the background and borders because making one already runs the layout,
	// which uses them.
	m_Horizontal = MakeScrollbar(definition.horizontalScrollbar, m_Size.x);
	m_Vertical = MakeScrollbar(definition.verticalScrollbar, m_Size.y);
	SetLayer(ScrollWindowLayer);
	// Positions first: UpdateLayout measures overflow and crop from where the content stands.
	SetPosition(m_Position);
	UpdateLayout();
}

// A bar that outlives the window must not call it any more; one that went earlier is already null.
CScrollWindow::~CScrollWindow()
{
	for (CScrollbar* scrollbar : {m_Horizontal, m_Vertical})
		if (scrollbar != nullptr)
			scrollbar->Disconnect(this);
}

CScrollWindowButton* CScrollWindow::MakeButton(const SButtonDefinition& definition)
{
	auto* button = new CScrollWindowButton(m_Graphics, *GetManager(), definition, m_Root.get());
	GetManager()->Register(button);
	return button;
}

CScrollbar* CScrollWindow::MakeScrollbar(const SScrollbarDefinition& definition, int length)
{
	auto* scrollbar = new CScrollbar(m_Graphics, *GetManager(), definition);
	GetManager()->Register(scrollbar);
	// One step is one pixel: a length of 400 gives 0 to 400000 by 1000, which is 401 values.
	scrollbar->SetRange(SScrollRange::Make(0, length * 1000, 1000));
	scrollbar->Connect(this);
	// This notifies OnChanged before the caller has stored the new pointer, so neither offset is
	// set there, but the window is laid out.
	scrollbar->SetValueFixed(0, true, true);
	return scrollbar;
}

SPoint CScrollWindow::GetSize() const
{
	return UnpackPoint(m_Background->GetSpriteSize());
}

std::vector<std::pair<SPoint, SPoint>> CScrollWindow::ContentRectangles() const
{
	std::vector<std::pair<SPoint, SPoint>> rectangles;
	for (const auto& child : m_Children)
		rectangles.emplace_back(child.object->GetPosition(), UnpackPoint(child.object->GetSpriteSize()));
	for (const auto& box : m_TextBoxes)
		rectangles.emplace_back(box.object->GetPosition(), UnpackPoint(box.object->GetSize()));
	return rectangles;
}

// Tests the content where it stands now, scroll included. In a frame at 100 that is 200 wide, a
// child at 250 that is 60 wide ends at 310, past 300, and overflows. A child scrolled out past the
// near edge counts too, which keeps the bar up while the content is displaced.
bool CScrollWindow::Overflows(bool horizontal) const
{
	const SPoint frame = GetSize();
	const auto rectangles = ContentRectangles();
	return std::any_of(rectangles.begin(), rectangles.end(), [&](const std::pair<SPoint, SPoint>& r) {
		return horizontal ? r.first.x < m_Position.x || r.first.x + r.second.x > m_Position.x + frame.x
						  : r.first.y < m_Position.y || r.first.y + r.second.y > m_Position.y + frame.y;
	});
}

// Leaves the crops alone: frame and content move by the same amount, so what sticks out stays the
// same unless the offset changed.
void CScrollWindow::SetPosition(SPoint position)
{
	m_Position = position;
	for (const auto& child : m_Children)
		child.object->SetPosition(ScrollPointSum(child.home, position, m_ScrollOffset));
	for (const auto& box : m_TextBoxes)
		box.object->SetPosition(ScrollPointSum(box.home, position, m_ScrollOffset));
	const SPoint frame = GetSize();
	const int x = position.x;
	const int y = position.y;
	if (m_Horizontal != nullptr)
		m_Horizontal->SetPosition(SPoint{x, y + frame.y - 50});
	if (m_Vertical != nullptr)
		m_Vertical->SetPosition(SPoint{x + frame.x - 50, y});
	m_Background->SetPosition(position);
	// With the thickness of 5 that UpdateLayout sets, the top border covers y - 6 to y - 2 and
	// leaves one pixel free above the frame.
	m_TopBorder->SetPosition(SPoint{x - 6, y - 6});
	m_BottomBorder->SetPosition(SPoint{x - 6, y + frame.y});
	m_RightBorder->SetPosition(SPoint{x + frame.x, y - 6});
	m_LeftBorder->SetPosition(SPoint{x - 6, y - 6});
}

void CScrollWindow::UpdateLayout()
{
	const bool horizontal = Overflows(true);
	const bool vertical = Overflows(false);
	if (m_Horizontal != nullptr)
		horizontal ? m_Horizontal->Show() : m_Horizontal->Hide();
	if (m_Vertical != nullptr)
		vertical ? m_Vertical->Show() : m_Vertical->Hide();
	const SPoint frame = GetSize();
	for (const auto& child : m_Children)
	{
		const SPoint at = child.object->GetPosition();
		const SPoint size = UnpackPoint(child.object->GetSpriteSize());
		// Each amount is how far the child reaches past that edge, or 0 inside it: a child at 80
		// in a frame at 100 loses 20 pixels on the left.
		child.object->Crop(std::max(0, m_Position.x - at.x), std::max(0, m_Position.y - at.y),
			std::max(0, at.x + size.x - (m_Position.x + frame.x)), std::max(0, at.y + size.y - (m_Position.y + frame.y)));
	}
	if (m_Horizontal != nullptr)
		m_Horizontal->SetSize(SPoint{frame.x - 40, -1});
	if (m_Vertical != nullptr)
		m_Vertical->SetSize(SPoint{-1, frame.y - 40});
	// A bar whose size changed has laid its parts out from a zero origin, so it has to be
	// positioned again to stand in the right place.
	SetPosition(m_Position);
	m_TopBorder->SetSize(SPoint{frame.x + 10, 5});
	m_BottomBorder->SetSize(SPoint{frame.x + 10, 5});
	m_RightBorder->SetSize(SPoint{5, frame.y + 10});
	m_LeftBorder->SetSize(SPoint{5, frame.y + 10});
}

// The value is cut to whole pixels. The content must move before UpdateLayout, which reads its
// positions; resizing a bar there does not notify, so the call does not come back here.
void CScrollWindow::OnChanged(CScrollbar* scrollbar)
{
	if (scrollbar == m_Horizontal)
		m_ScrollOffset.x = static_cast<int>(scrollbar->GetValue());
	else if (scrollbar == m_Vertical)
		m_ScrollOffset.y = static_cast<int>(scrollbar->GetValue());
	SetPosition(m_Position);
	UpdateLayout();
}

// Runs from the bar's destructor, so the pointer is only compared and then dropped; later uses
// check for null.
void CScrollWindow::OnScrollbarDeleted(CScrollbar* scrollbar)
{
	if (scrollbar == m_Horizontal)
		m_Horizontal = nullptr;
	if (scrollbar == m_Vertical)
		m_Vertical = nullptr;
}

// Names must match exactly, and the first of several equal ones wins.
CScrollWindowButton* CScrollWindow::FindButton(const std::string& name) const
{
	for (const auto& child : m_Children)
		if (child.name == name)
			return child.object;
	return nullptr;
}

CTextBox* CScrollWindow::FindTextBox(const std::string& name) const
{
	for (const auto& box : m_TextBoxes)
		if (box.name == name)
			return box.object;
	return nullptr;
}

CGuiObject* CScrollWindow::FindChild(const std::string& name) const
{
	if (CScrollWindowButton* button = FindButton(name))
		return button;
	return FindTextBox(name);
}

void CScrollWindow::ReleaseAll()
{
	CGuiObject::Release();
	for (const auto& child : m_Children)
		child.object->Release();
	for (const auto& box : m_TextBoxes)
		box.object->Release();
	m_Background->Release();
}

void CScrollWindow::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CScrollWindow::SetLayer(float layer)
{
	CGuiObject::SetLayer(layer);
	// For a window at 94 the background gets 94, the borders 94.01, the content 94.1 and the bars
	// 94.2, which keeps the groups apart and in this order.
	for (const auto& child : m_Children)
		child.object->SetLayer(static_cast<float>(layer + 0.1));
	for (const auto& box : m_TextBoxes)
		box.object->SetLayer(static_cast<float>(layer + 0.1));
	for (CScrollbar* scrollbar : {m_Horizontal, m_Vertical})
		if (scrollbar != nullptr)
			scrollbar->SetLayer(static_cast<float>(layer + 0.2));
	m_Background->SetLayer(layer);
	for (CScrollWindowButton* border : {m_TopBorder, m_RightBorder, m_LeftBorder, m_BottomBorder})
		border->SetLayer(static_cast<float>(layer + 0.01));
}

void CScrollWindow::Show()
{
	SetVisible(true);
	m_Background->Show();
	for (const auto& child : m_Children)
		child.object->Show();
	for (const auto& box : m_TextBoxes)
		box.object->Show();
	// Pictures know their size once shown.
	UpdateLayout();
}

void CScrollWindow::Hide()
{
	SetVisible(false);
	m_Background->Hide();
	for (const auto& child : m_Children)
		child.object->Hide();
	for (const auto& box : m_TextBoxes)
		box.object->Hide();
}

bool CScrollWindow::Contains(const CGuiObject* object) const
{
	(void)object;
	return false;
}
