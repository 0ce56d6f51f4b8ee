/*
 * Builds a window from its type and then acts as the single handle for everything in it. The
 * constructor makes the background, the controls and the sub-windows, places the root and hangs
 * the children under it, so moving the root moves them all. Declared children are kept by kind,
 * those added at run time in lists of their own, and ForEachChild joins both for showing, hiding,
 * releasing and sounds. The manager owns the controls; the window keeps only pointers. Dragging
 * runs from the background's listeners through StartDrag and Drag to SetPosition.
 */
#include "gui/FixedWindow.h"

#include <algorithm>

#include "core/InputEvent.h"
#include "core/Log.h"
#include "core/SoundSystem.h"
#include "core/StringUtils.h"
#include "graphics/Graphics.h"
#include "gui/3DGuiElement.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "gui/ThreeDGuiType.h"
#include "gui/WindowBackground.h"
#include "gui/WindowRoot.h"
#include "gui/WindowType.h"
#include "gui/WindowsBelowLine.h"

namespace
{
	// The kinds a window finds through a name dictionary; the others it keeps in declaration order.
	bool IsDictionaryKind(EGuiKind kind)
	{
		switch (kind)
		{
		case GUI_KIND_TEXTBOX:
		case GUI_KIND_THREED_BUTTON:
		case GUI_KIND_EDITBOX:
		case GUI_KIND_LISTBOX:
		case GUI_KIND_SCROLLBAR:
		case GUI_KIND_THREED_GUI:
			return true;
		default:
			return false;
		}
	}

	std::string Lowered(std::string name)
	{
		StringToLower(name);
		return name;
	}

	int SoundIndexOf(const std::string& name)
	{
		// -1 stands for no sound, which PlaySound skips.
		return name.empty() ? -1 : GetSoundSystem()->GetSoundIndex(name, true);
	}

	// Keeps a dragged coordinate inside the screen: not before 0, not past the screen's edge.
	int16_t ClampToScreen(int16_t position, int size, int screen)
	{
		if (position <= 0)
			return 0;
		// A window 200 wide at 650 on a screen 800 wide would end at 850, so it is put back to
		// 600.
		if (position + size >= screen)
			return static_cast<int16_t>(screen - size);
		return position;
	}
}

CFixedWindow::CFixedWindow(const CWindowType& type, CGuiManager& manager, CScene* parent, SPoint area, C2DObject* layer)
	: CGuiObject(&type, &manager)
	, m_Type(type)
	, m_Root(std::make_unique<CWindowRoot>(PackPoint(manager.GetScreenSize())))
	, m_DragHandler(SGuiHandlers{.onActivate = [this] { Drag(); }})
	, m_DragStartHandler(SGuiHandlers{.onPress = [this] { StartDrag(); }})
	, m_BringToFrontHandler(SGuiHandlers{.onPress = [this] { BringToFront(); }})
	, m_Position(type.GetPosition())
	, m_Moveable(type.GetMoveable())
	, m_Orientation(type.GetOrientation())
	, m_Size(type.GetSize())
	, m_UpSound(SoundIndexOf(type.GetUpSound()))
	, m_DownSound(SoundIndexOf(type.GetDownSound()))
	, m_Area(area)
{
	// The hit area is the whole screen while the window is being built; the end of the constructor
	// cuts it to the window's size.
	m_Root->SetHitSize(manager.GetScreenSize());
	m_Root->AttachLast(&manager.GetGraphics().GetInterfaceRoot());
	// The background comes first because the bounds check of the later children and GetSize both
	// read its size.
	CreateBackground(parent);
	for (int kind = 0; kind < GUI_KIND_WINDOW; ++kind)
		CreateChildrenOfKind(static_cast<EGuiKind>(kind), parent);
	if (m_BackgroundButton != nullptr)
	{
		m_BackgroundButton->GetListeners().Connect(&m_DragHandler);
		m_BackgroundButton->GetListeners().Connect(&m_DragStartHandler);
		m_BackgroundButton->SetBackgroundOf(this);
	}
	CreateChildrenOfKind(GUI_KIND_WINDOW, parent);
	// The type's position counts from the anchor: (10, 20) with an anchor offset of (400, 0) puts
	// the corner at (410, 20).
	const SPoint offset = OrientationOffset(m_Orientation, m_Area);
	SetPosition({m_Position.x + offset.x, m_Position.y + offset.y});
	if (layer != nullptr)
		m_Root->AttachLast(layer);
	// Hung before the declared children, which are hung after it and so are drawn over it.
	if (m_Background != nullptr)
		m_Background->SetRenderParent(m_Root.get());
	HangDeclaredChildren();
	m_Root->SetHitSize(GetSize());
	manager.GetRegistry().Register(this, m_Root.get());
}

CFixedWindow::~CFixedWindow()
{
	// The line holds a pointer to this window and would otherwise keep it after the deletion.
	if (m_KeptBelow != nullptr)
		m_KeptBelow->Forget(*this);
}

SPoint CFixedWindow::GetScreenSize() const
{
	return GetManager()->GetScreenSize();
}

void CFixedWindow::CreateBackground(CScene* parent)
{
	if (m_Type.GetBackground().empty())
		return;
	CGuiObject* background = CreateChild(GUI_KIND_BACKGROUND, m_Type.GetBackground(), parent);
	m_BackgroundButton = dynamic_cast<CWindowBackground*>(background);
	// The name led to no control or to one that is not a window background. Such a control is
	// given back and the window goes on without a background, using its own size.
	if (m_BackgroundButton == nullptr)
	{
		if (background != nullptr)
			background->Release();
		return;
	}
	// Set only together with m_BackgroundButton: both are null, or both point to the same control.
	m_Background = background;
	m_BackgroundButton->SetSize(m_Size);
	if (m_Type.IsClickToFront())
		m_BackgroundButton->GetListeners().Connect(&m_BringToFrontHandler);
}

CGuiObject* CFixedWindow::CreateChild(EGuiKind kind, const std::string& name, CScene* parent)
{
	CGuiObject* child = nullptr;
	// 3D elements are built here from a nested type and get the root at once; other kinds are made
	// by their own type, anchored in the size this window's type declares.
	if (kind == GUI_KIND_THREED_GUI)
	{
		if (const auto* type = dynamic_cast<const CThreeDGuiType*>(m_Type.FindNestedType(name)))
			child = new C3DGuiElement(*type, *GetManager(), m_Root.get());
	}
	else if (CGuiType* type = m_Type.FindChildType(name))
		child = type->CreateControl(kind, parent, m_Type.GetSize());
	// Registering hands the child to the manager, which deletes it later.
	if (child != nullptr)
		GetManager()->Register(child);
	return child;
}

void CFixedWindow::CreateChildrenOfKind(EGuiKind kind, CScene* parent)
{
	for (const std::string& name : m_Type.GetChildNames(kind))
	{
		CGuiObject* child = CreateChild(kind, name, parent);
		// The type was not found or does not make this kind of control; the remaining names are
		// still tried.
		if (child == nullptr)
			continue;
		if (kind != GUI_KIND_THREED_GUI && kind != GUI_KIND_CHECKBOX)
			CheckChildBounds(*child);
		StoreChild(kind, name, child);
	}
}

void CFixedWindow::StoreChild(EGuiKind kind, const std::string& name, CGuiObject* child)
{
	// Sub-windows keep their names as they are: they are found by the exact name.
	m_Children[kind].push_back({kind == GUI_KIND_WINDOW ? name : Lowered(name), child});
	// The stored value is the address as a CGuiObject pointer. Whoever reads it must cast back to
	// exactly that type before going on to a derived class, as Find and FindThreeDGui do.
	if (IsDictionaryKind(kind))
		m_ChildDictionaries[kind].Add(name, reinterpret_cast<CTernarySearchTree::Value>(child));
}

void CFixedWindow::HangDeclaredChildren()
{
	// Multi-sprite buttons are not in the declaration order, yet they are drawn in the window and move with it.
	for (const SNamedChild& child : m_Children[GUI_KIND_MULTISPRITE_BUTTON])
		child.control->SetRenderParent(m_Root.get());
	// Hanging in declaration order makes a child declared later lie over the earlier ones.
	for (const CWindowType::SDeclaredChild& declared : m_Type.GetDeclarationOrder())
	{
		CGuiObject* child = Find(declared.kind, declared.name);
		if (child == nullptr)
			continue;
		child->SetRenderParent(m_Root.get());
		m_ChildrenInOrder.PushBack(child);
	}
}

void CFixedWindow::CheckChildBounds(const CGuiObject& child) const
{
	if (m_BackgroundButton == nullptr)
		return;
	const SPoint size = m_BackgroundButton->GetSize();
	const SPoint position = child.GetPosition();
	// Only the child's corner is tested, and a corner exactly on the edge passes: in a window 200
	// wide, x = 200 is accepted and 201 is logged. The child is kept either way.
	if (position.x > size.x || position.y > size.y)
		CLog("fixedwindow", __LINE__, LOG_SYSTEM_INTERFACE) << " Illegal object boundaries with x: " << position.x << " and y: " << position.y
															<< " in a window with size x: " << size.x << " and y: " << size.y << std::endl;
}

template<class Visit>
void CFixedWindow::ForEachChild(Visit&& visit) const
{
	// Walks the live lists, so a visitor must not add or remove children. Windows from
	// AddSubWindow are reached through m_Children and not through m_NamedChildren, which keeps
	// them from being visited twice.
	if (m_Background != nullptr)
		visit(m_Background);
	for (const std::vector<SNamedChild>& children : m_Children)
		for (const SNamedChild& child : children)
			visit(child.control);
	for (const SNamedChild& child : m_NamedChildControls)
		visit(child.control);
}

void CFixedWindow::SetPosition(SPoint position)
{
	m_Position = position;
	const SPoint screen = GetScreenSize();
	// The root is given the corner plus half the screen: (10, 20) on a screen of 800 by 600
	// becomes (410, 320).
	m_Root->SetPosition(position.x + screen.x / 2, position.y + screen.y / 2);
}

void CFixedWindow::SetAnchoredPosition(SPoint position)
{
	const SPoint offset = OrientationOffset(m_Orientation, m_Area);
	SetPosition({position.x + offset.x, position.y + offset.y});
}

void CFixedWindow::PlaceBelow(int line)
{
	// Starting again from the type's position lets the window move back up when the line has
	// risen; KeepBelow alone only ever moves it down.
	SetAnchoredPosition(m_Type.GetPosition());
	KeepBelow(line);
}

void CFixedWindow::KeepBelow(int line)
{
	if (m_Position.y < line)
		SetPosition(SPoint{m_Position.x, line});
}

void CFixedWindow::ShowFrame()
{
	// Unlike Show, this plays no sound and leaves the root's own shown state alone.
	SetVisible(true);
	if (m_Background != nullptr)
		m_Background->Show();
	m_Root->SetChildrenShown(true);
}

void CFixedWindow::HideFrame()
{
	// Unlike Hide, this neither notifies the listeners nor plays a sound.
	SetVisible(false);
	if (m_Background != nullptr)
		m_Background->Hide();
	m_Root->SetChildrenShown(false);
}

void CFixedWindow::BringToFront()
{
	CRenderObject* parent = m_Root->GetParent();
	// Attaching again under the same parent makes the root the last sibling; a root without a
	// parent goes to the interface root.
	m_Root->AttachLast(parent != nullptr ? parent : &GetManager()->GetGraphics().GetInterfaceRoot());
}

void CFixedWindow::SetMouse(CMouse* mouse)
{
	m_Mouse = mouse;
	// Reads the position at once, so the mouse must not be null here, whereas UpdateFrame merely
	// stores the pointer.
	m_DragReference = mouse->GetPosition();
}

void CFixedWindow::StartDrag()
{
	if (m_Mouse != nullptr)
		m_DragReference = m_Mouse->GetPosition();
}

void CFixedWindow::Drag()
{
	if (m_Moveable == 0 || m_Mouse == nullptr)
		return;
	const SPoint mouse = m_Mouse->GetPosition();
	// (0, 0) counts as no reference yet: the first step then takes the pointer's place and moves
	// nothing.
	if (m_DragReference == SPoint{0, 0})
		m_DragReference = mouse;
	// With the window at 100, the reference at 300 and the pointer at 310, the new x is 110.
	auto x = static_cast<int16_t>(m_Position.x + mouse.x - m_DragReference.x);
	auto y = static_cast<int16_t>(m_Position.y + mouse.y - m_DragReference.y);
	const SPoint screen = GetScreenSize();
	const SPoint size = GetSize();
	x = ClampToScreen(x, size.x, screen.x);
	y = ClampToScreen(y, size.y, screen.y);
	// The reference follows the pointer even when the screen's edge held the window back, so each
	// step measures only the movement since the last one.
	m_DragReference = mouse;
	SetPosition({x, y});
}

CGuiObject* CFixedWindow::Find(EGuiKind kind, const std::string& name) const
{
	// Sub-windows match by exact name, the dictionary kinds through their search tree, and the
	// rest by comparing lower-case names. The kind indexes the arrays and must therefore be below
	// GUI_KIND_DECLARED.
	if (kind == GUI_KIND_WINDOW)
		return FindSubWindow(name);
	if (IsDictionaryKind(kind))
		return reinterpret_cast<CGuiObject*>(m_ChildDictionaries[kind].Find(name));
	const std::string lowered = Lowered(name);
	for (const SNamedChild& child : m_Children[kind])
		if (child.name == lowered)
			return child.control;
	return nullptr;
}

CFixedWindow* CFixedWindow::FindSubWindow(const std::string& name) const
{
	// The first of several equal names wins. The cast relies on this list holding nothing but
	// fixed windows.
	for (const SNamedChild& child : m_Children[GUI_KIND_WINDOW])
		if (child.name == name)
			return static_cast<CFixedWindow*>(child.control);
	return nullptr;
}

CGuiObject* CFixedWindow::FindChild(const std::string& name) const
{
	// The order settles equal names: a button hides a text box of the same name, and a declared
	// child of these kinds hides one added at run time.
	for (EGuiKind kind : {GUI_KIND_BUTTON, GUI_KIND_MULTISPRITE_BUTTON, GUI_KIND_THREED_BUTTON, GUI_KIND_TEXTBOX, GUI_KIND_EDITBOX, GUI_KIND_WINDOW})
		if (CGuiObject* child = Find(kind, name))
			return child;
	const std::string lowered = Lowered(name);
	for (const SNamedChild& child : m_NamedChildControls)
		if (child.name == lowered)
			return child.control;
	return nullptr;
}

CGuiObject* CFixedWindow::FindButton(const std::string& name) const
{
	for (EGuiKind kind : {GUI_KIND_BUTTON, GUI_KIND_MULTISPRITE_BUTTON, GUI_KIND_THREED_BUTTON})
		if (CGuiObject* button = Find(kind, name))
			return button;
	return nullptr;
}

C3DGuiElement* CFixedWindow::FindThreeDGui(const std::string& name) const
{
	return static_cast<C3DGuiElement*>(Find(GUI_KIND_THREED_GUI, name));
}

CFixedWindow* CFixedWindow::GetSubWindow(const std::string& name) const
{
	CFixedWindow* window = FindSubWindow(name);
	if (window == nullptr)
		CLog("fixedwindow", __LINE__, LOG_SYSTEM_INTERFACE)
			<< "Warning: Atempt to access nonexistant subwindow " << name << " in window 2 " << GetTypeName() << std::endl;
	return window;
}

void CFixedWindow::HideSubWindows()
{
	for (const SNamedChild& child : m_Children[GUI_KIND_WINDOW])
		child.control->Hide();
}

void CFixedWindow::AddChild(const std::string& name, CGuiObject* control)
{
	// The two lists serve different needs and must change together: this one finds controls by
	// name and feeds ForEachChild, the other keeps their order and serves the highlight search.
	m_NamedChildControls.push_back({Lowered(name), control});
	m_NamedChildren.PushBack(control);
	control->SetRenderParent(m_Root.get());
}

void CFixedWindow::RemoveChild(CGuiObject* control)
{
	// Only the window's record of the control goes; it is not hidden, released or taken from the
	// root here.
	const auto found = std::find_if(m_NamedChildControls.begin(), m_NamedChildControls.end(),
		[control](const SNamedChild& child) { return child.control == control; });
	if (found != m_NamedChildControls.end())
		m_NamedChildControls.erase(found);
	m_NamedChildren.RemoveValue(control);
}

void CFixedWindow::ReleaseChildren()
{
	for (const SNamedChild& child : m_NamedChildControls)
	{
		// Hidden first, because a released control lives on until the manager's next update.
		child.control->Hide();
		child.control->Release();
	}
	ForgetChildren();
}

void CFixedWindow::ForgetChildren()
{
	m_NamedChildControls.clear();
	m_NamedChildren.ListClear();
}

void CFixedWindow::AddSubWindow(const std::string& name, CFixedWindow* window)
{
	// Kept with the declared sub-windows under its exact name, so GetSubWindow, HideSubWindows and
	// SpanScreen reach it as well.
	m_Children[GUI_KIND_WINDOW].push_back({name, window});
	m_NamedChildren.PushBack(window);
	window->SetRenderParent(m_Root.get());
}

void CFixedWindow::RaiseChild(const std::string& name)
{
	CGuiObject* child = FindChild(name);
	if (child == nullptr)
		return;
	// Hanging it again under the same root makes it the last sibling; the list below is reordered
	// to match.
	child->SetRenderParent(m_Root.get());
	m_NamedChildren.RemoveValue(child);
	m_NamedChildren.PushBack(child);
}

void CFixedWindow::ReleaseAll()
{
	// Calls the base class by name, since this class's Release would lead straight back here.
	// Sub-windows release their own children in turn.
	CGuiObject::Release();
	ForEachChild([](CGuiObject* child) { child->Release(); });
}

CRenderObject* CFixedWindow::GetRootParent() const
{
	return m_Root->GetParent();
}

SPoint CFixedWindow::GetSize() const
{
	return m_BackgroundButton != nullptr ? m_BackgroundButton->GetSize() : m_Size;
}

void CFixedWindow::SetSize(SPoint size)
{
	if (m_BackgroundButton != nullptr)
		m_BackgroundButton->SetSize(size);
	m_Size = size;
	// Read back through GetSize, so the hit area follows the size the background reports.
	m_Root->SetHitSize(GetSize());
}

void CFixedWindow::SpanScreen(bool wide, bool high)
{
	const SPoint screen = GetScreenSize();
	const SPoint size = GetSize();
	// A bar of 300 by 40 spanned in width on a screen of 1024 by 768 becomes 1024 by 40; a window
	// already wider than the screen keeps its width.
	SetSize(SPoint{wide ? std::max(screen.x, size.x) : size.x, high ? std::max(screen.y, size.y) : size.y});
	for (const SNamedChild& child : m_Children[GUI_KIND_BUTTON])
		if (auto* button = dynamic_cast<CGuiButton*>(child.control))
			button->SetArea(GetSize());
	for (const SNamedChild& child : m_Children[GUI_KIND_WINDOW])
	{
		if (auto* window = dynamic_cast<CFixedWindow*>(child.control))
		{
			// The area must be replaced before anchoring, which measures from it. The sub-window
			// returns to its type's position, giving up any place it was dragged to.
			window->m_Area = GetSize();
			window->SetAnchoredPosition(window->m_Type.GetPosition());
		}
	}
}

void CFixedWindow::HandleInput(CInputEvent& event, CMouse* mouse)
{
	m_Mouse = mouse;
	// The wheel is passed on and taken whether or not the window is highlighted.
	if (event.m_isKey == 0 && event.m_button == CInputEvent::BUTTON_WHEEL)
	{
		const float delta = static_cast<float>(mouse->GetWheelDelta());
		Notify([delta](CWindowListener* listener) { listener->OnMouseWheel(delta); });
		event.SetHandled();
	}
	if (IsVisible() && IsHighlighted())
		event.SetHandled();
}

void CFixedWindow::PlaySound(int sound) const
{
	if (sound >= 0 && AreSoundsEnabled())
		GetSoundSystem()->Play(sound);
}

void CFixedWindow::Show()
{
	if (HasListeners())
		m_Root->Show();
	SetVisible(true);
	ForEachChild([](CGuiObject* child) { child->Show(); });
	PlaySound(m_UpSound);
	m_Root->SetChildrenShown(true);
}

void CFixedWindow::Hide()
{
	m_Root->Hide();
	// The listeners are told while the window still counts as visible and before its children are
	// hidden.
	Notify([](CWindowListener* listener) { listener->OnWindowHidden(); });
	SetVisible(false);
	ForEachChild([](CGuiObject* child) { child->Hide(); });
	PlaySound(m_DownSound);
	m_Root->SetChildrenShown(false);
}

std::string CFixedWindow::GetTypeName() const
{
	return m_TypeNameOverride.empty() ? CGuiObject::GetTypeName() : m_TypeNameOverride;
}

void CFixedWindow::SetRenderParent(CRenderObject* parent)
{
	m_Root->AttachLast(parent);
}

void CFixedWindow::SetScope(const std::string& scope)
{
	ForEachChild([&scope](CGuiObject* child) { child->SetScope(scope); });
}

void CFixedWindow::EnableSounds(bool enabled)
{
	CGuiObject::EnableSounds(enabled);
	ForEachChild([enabled](CGuiObject* child) { child->EnableSounds(enabled); });
}

bool CFixedWindow::HighlightByTypeName(const std::string& typeName)
{
	// Works on a copy of the list. Each child is compared before its own children are searched,
	// and the first match ends the search.
	for (CGuiObject* child : m_NamedChildren.ToVector())
	{
		if (child->GetTypeName() == typeName)
		{
			child->SetHighlighted(true);
			return true;
		}
		if (child->HighlightByTypeName(typeName))
			return true;
	}
	return false;
}

void CFixedWindow::ClearHighlight()
{
	CGuiObject::ClearHighlight();
	for (const CList<CGuiObject*>* list : {&m_ChildrenInOrder, &m_NamedChildren})
		for (CGuiObject* child : *list)
			child->SetHighlighted(false);
}

bool CFixedWindow::Contains(const CGuiObject* object) const
{
	if (object == this)
		return true;
	bool found = false;
	// The walk cannot stop early, but once the object is found the || skips the search inside the
	// remaining children.
	ForEachChild([object, &found](CGuiObject* child) { found = found || child->Contains(object); });
	return found;
}
