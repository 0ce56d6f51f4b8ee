/*
 * Lays entries in a row inside a box and lets them overlap when they do not fit side by side.
 * m_Choice holds the entries in order; Layout places them and ends in Reattach, which sets the
 * drawing order. UpdateFrame repeats that drawing order and lifts the hovered entry. Released
 * entries move from m_Choice to m_Released until DeleteOwnedHandles runs.
 */
#include "gui/OverlappingElementsBox.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "gui/WindowHandle.h"
#include "gui/WindowRoot.h"

COverlappingElementsBox::COverlappingElementsBox(CGraphics& graphics, CGuiManager& manager, const SOverlappingBoxDefinition& definition,
	SPoint area, const CGuiType* type)
	: CGuiObject(type, &manager)
	, m_Position(definition.position)
	, m_Size(definition.size)
	, m_Area(area)
	, m_Definition(definition)
	, m_Root(std::make_unique<CWindowRoot>(PackPoint(manager.GetScreenSize())))
{
	m_Root->AttachLast(&graphics.GetInterfaceRoot());
	m_Root->SetHitSize(m_Size);
	SetPosition(m_Position);
}

COverlappingElementsBox::~COverlappingElementsBox()
{
	DeleteOwnedHandles();
}

void COverlappingElementsBox::DeleteOwnedHandles()
{
	// A copy, because Clear empties the list a reference would point to.
	const std::vector<CWindowHandle*> entries = m_Choice.GetEntries();
	m_Choice.Clear();
	for (CWindowHandle* entry : entries)
		delete entry;
	m_Released.clear();
}

void COverlappingElementsBox::AddEntries(const std::vector<CWindowHandle*>& entries)
{
	for (CWindowHandle* entry : entries)
		m_Choice.AddLast(entry);
	Layout();
}

void COverlappingElementsBox::AddEntry(CWindowHandle* entry, bool relayout)
{
	m_Choice.AddLast(entry);
	if (relayout)
		Layout();
}

void COverlappingElementsBox::AddEntryFirst(CWindowHandle* entry, bool relayout)
{
	m_Choice.AddFirst(entry);
	if (relayout)
		Layout();
}

void COverlappingElementsBox::RemoveEntry(CWindowHandle* entry, bool relayout)
{
	m_Choice.Remove(entry);
	if (relayout)
		Layout();
}

void COverlappingElementsBox::DeleteAllEntries()
{
	DeleteOwnedHandles();
	Layout();
}

void COverlappingElementsBox::RemoveAllEntries()
{
	m_Choice.Clear();
	Layout();
}

SPoint COverlappingElementsBox::Origin() const
{
	// Until ApplyOrientation has run, entries count from the root's own origin; afterwards the
	// anchor is measured in m_Area, not on the screen.
	if (!m_Anchored)
		return SPoint();
	switch (m_Definition.orientation)
	{
	case ORIENTATION_UPPER_RIGHT:
	case ORIENTATION_LOWER_LEFT:
	case ORIENTATION_LOWER_RIGHT:
	case ORIENTATION_CENTER: return OrientationOffset(m_Definition.orientation, m_Area);
	default: return SPoint();
	}
}

void COverlappingElementsBox::Layout()
{
	const int count = GetCount();
	if (count < 1 || !IsVisible())
		return;
	const std::vector<CWindowHandle*>& entries = m_Choice.GetEntries();
	const int width = entries.front()->GetSize().x;
	const int spacing = m_Definition.spacing;
	// The step is the smaller of the even share and the full width plus spacing. Box 300, entry
	// width 100, spacing 10: five entries get min(200 / 5, 110) = 40 and overlap, one gets
	// min(200, 110) = 110. The first entry's width stands for all.
	const float step = std::min(static_cast<float>(static_cast<double>(m_Size.x - width) / count), static_cast<float>(spacing + width));
	SPoint origin = Origin();
	// Format 0 centres the run of steps: five steps of 40 in a box of 300 shift it by 49. Format 1
	// starts at the right end, other formats at the left.
	if (m_Definition.format == 0)
		origin.x = static_cast<int16_t>(origin.x + static_cast<int>(m_Size.x * 0.5f - (count * step + 0.5f) * 0.5f));
	else if (m_Definition.format == 1)
		origin.x = static_cast<int16_t>(origin.x + m_Size.x - width + spacing);
	for (int i = 0; i < count; ++i)
	{
		const int offset = static_cast<int>(i * step + 0.5f);
		// The last entry takes the rightmost place and earlier ones step to the left, so the order
		// from left to right is kept.
		if (m_Definition.format == 1)
			entries[count - 1 - i]->SetPosition(SPoint{origin.x - offset, origin.y});
		else
			entries[i]->SetPosition(SPoint{origin.x + offset, origin.y});
	}
	Reattach();
}

void COverlappingElementsBox::Reattach()
{
	const std::vector<CWindowHandle*>& entries = m_Choice.GetEntries();
	// The entry attached last is drawn on top, so the reverse walk leaves the first one uppermost.
	if (m_Definition.firstOnTop)
		std::for_each(entries.rbegin(), entries.rend(), [this](CWindowHandle* entry) { entry->SetRenderParent(m_Root.get()); });
	else
		std::for_each(entries.begin(), entries.end(), [this](CWindowHandle* entry) { entry->SetRenderParent(m_Root.get()); });
}

void COverlappingElementsBox::SetPosition(SPoint position)
{
	const SPoint screen = GetManager()->GetScreenSize();
	// No anchor is added here, as Origin moves the entries inside the root instead.
	m_Root->SetPosition(position.x + screen.x / 2, position.y + screen.y / 2);
	m_Position = position;
}

void COverlappingElementsBox::ApplyOrientation()
{
	if (m_Anchored)
		return;
	m_Anchored = true;
	Layout();
}

void COverlappingElementsBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void COverlappingElementsBox::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
	// The plain order is restored each frame, so an entry lifted earlier sinks back once the
	// pointer leaves it.
	Reattach();
	const CGuiObject* target = GetManager()->GetHoverTarget();
	if (target == nullptr)
		return;
	for (CWindowHandle* entry : m_Choice.GetEntries())
		if (entry->GetWindow() != nullptr && entry->GetWindow()->Contains(target))
		{
			entry->SetRenderParent(m_Root.get());
			return;
		}
}

void COverlappingElementsBox::Release()
{
	if (IsReleasePending())
		return;
	for (CWindowHandle* entry : m_Choice.GetEntries())
	{
		// The handles are kept in m_Released before RemoveAllEntries empties m_Choice, or the box
		// would have nothing left to delete them by.
		entry->ReleaseWindow();
		m_Released.emplace_back(entry);
	}
	CGuiObject::Release();
	RemoveAllEntries();
}

void COverlappingElementsBox::Show()
{
	// Layout returns early while the box is hidden, so this has to come first; it also catches up
	// on entries added in the meantime.
	SetVisible(true);
	for (CWindowHandle* entry : m_Choice.GetEntries())
		entry->Show();
	m_Root->SetChildrenShown(true);
	Layout();
}

void COverlappingElementsBox::Hide()
{
	SetVisible(false);
	for (CWindowHandle* entry : m_Choice.GetEntries())
		entry->Hide();
	m_Root->SetChildrenShown(false);
}

void COverlappingElementsBox::SetRenderParent(CRenderObject* parent)
{
	m_Root->Detach();
	m_Root->AttachLast(parent);
}

void COverlappingElementsBox::SetScope(const std::string& scope)
{
	CGuiObject::SetScope(scope);
	for (CWindowHandle* entry : m_Choice.GetEntries())
		entry->SetScope(scope);
}

bool COverlappingElementsBox::Contains(const CGuiObject* object) const
{
	const std::vector<CWindowHandle*>& entries = m_Choice.GetEntries();
	return object == this || std::any_of(entries.begin(), entries.end(), [object](const CWindowHandle* entry) { return entry->Contains(object); });
}
