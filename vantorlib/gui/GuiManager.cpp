/*
 * Owns the GUI's types and objects and runs each frame's input through them. Types are read from
 * scripts, linked by ResolveTypes and then found by name in the Create methods, which add the new
 * object to m_Created. Update deletes released objects, works out what a modal window leaves open
 * to input, offers the posted and then the fresh events, and last updates the objects. Handlers
 * may make, release or clear objects in the middle of that, so deletion of released objects waits
 * for the next Update, and m_DispatchStopped ends the loops after a Clear.
 */
#include "gui/GuiManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <strings.h>

#include "core/FileException.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/Log.h"
#include "graphics/Graphics.h"
#include "graphics/TextInputWidget.h"
#include "graphics/Font.h"
#include "gui/3DButton.h"
#include "gui/3dButtonType.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/DropDownMenu.h"
#include "gui/DropDownMenuType.h"
#include "gui/EditBox.h"
#include "gui/EditBoxType.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiControl.h"
#include "gui/GuiObject.h"
#include "gui/GuiType.h"
#include "gui/GuiTypeFactory.h"
#include "gui/Icon.h"
#include "gui/IconType.h"
#include "gui/InstantTextBox.h"
#include "gui/InstantTextBoxType.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/OverlappingElementsBoxType.h"
#include "gui/RadioButtonGroup.h"
#include "gui/RadioButtonGroupType.h"
#include "gui/ScrollWindow.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollbarGroup.h"
#include "gui/ScrollbarGroupType.h"
#include "gui/ScrollbarType.h"
#include "gui/SimpleButton.h"
#include "gui/TextBox.h"
#include "gui/TextBoxType.h"
#include "gui/TextEditor.h"
#include "gui/TooltipButton.h"
#include "gui/WindowType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
	// Room for the objects of the busiest screens, so that making objects never moves the list.
	constexpr size_t RESERVED_OBJECTS = 64000;

	CGuiManager* g_GuiManager = nullptr;

	// The text box a missing text box type falls back to, and what it then says before the missing name.
	const char* const DEFAULT_TEXT_BOX = "defaultTextBox";
	const char* const MISSING_TEXT_BOX = "ERROR: The textbox didn't exist";
	// The font of the free-standing text editors.
	const char* const TEXT_EDITOR_FONT = "fps";

	// Whether the keyword names a type of the ".gui" format, in any letter case.
	bool IsGuiTypeKeyword(const std::string& keyword)
	{
		static const char* const types[] = {"guiButtonType", "textBoxType", "scrollbarType", "windowType", "radioButtonGroupType",
			"scrollbargroupType", "listBoxType", "editBoxType", "3dButtonType", "positionType", "layout", "iconType", "dropDownMenuType",
			"instantTextBoxType", "OverlappingElementsBoxType", "multiSpriteButtonType", "checkboxType", "threeDguiType", "orvdialogtype"};
		return std::any_of(std::begin(types), std::end(types), [&keyword](const char* type) { return strcasecmp(type, keyword.c_str()) == 0; });
	}
}

CGuiManager* GetGuiManager()
{
	return g_GuiManager;
}

CGuiManager::CGuiManager(CGraphics& graphics)
	: m_Graphics(graphics)
	, m_Registry(graphics)
{
	m_Created.reserve(RESERVED_OBJECTS);
	g_GuiManager = this;
}

CGuiManager::~CGuiManager()
{
	for (CGuiObject* object : m_Created)
		object->Release();
	LetGoOfOwnedHandles(m_Created);
	while (!m_Created.empty())
	{
		// Each object leaves the list before its delete, so code run by its destructor does not
		// meet it in m_Created. Looping until the list is empty also catches objects made
		// meanwhile.
		CGuiObject* object = m_Created.back();
		m_Created.pop_back();
		delete object;
	}
	// The tree holds bare pointers to the types m_OwnedTypes owns, so it is emptied first. Both
	// wait until the objects are gone, since objects are made with a pointer to their type.
	m_Types.Clear();
	m_OwnedTypes.clear();
	// A manager constructed later has already put itself here and must stay.
	if (g_GuiManager == this)
		g_GuiManager = nullptr;
}

SPoint CGuiManager::GetScreenSize() const
{
	return {m_Graphics.GetScreenWidth(), m_Graphics.GetScreenHeight()};
}

CFixedWindow* CGuiManager::CreateWindow(const std::string& typeName)
{
	return CreateWindow(typeName, &m_Scene);
}

CFixedWindow* CGuiManager::CreateWindow(const std::string& typeName, CScene* parent, C2DObject* layer)
{
	auto* type = dynamic_cast<CWindowType*>(FindType(typeName));
	if (type == nullptr)
	{
		CLog("guimanager", __LINE__, LOG_VANTOR_ERROR) << "No window type named " << typeName << std::endl;
		return nullptr;
	}
	CFixedWindow* window = type->CreateWindow(parent, GetScreenSize(), layer);
	Register(window);
	return window;
}

// The cast makes a type of the wrong class count as missing: asking for a button by the name of a
// window type logs the error and gives null.
template <class Type>
Type* CGuiManager::FindTypeOf(const std::string& typeName, const char* what) const
{
	auto* type = dynamic_cast<Type*>(FindType(typeName));
	if (type == nullptr)
		CLog("guimanager", __LINE__, LOG_VANTOR_ERROR) << "No " << what << " type named " << typeName << std::endl;
	return type;
}

// Lets a creator's result or a failed cast be passed straight in: null comes back as null and does
// not enter m_Created, whose loops use the entries without a null check.
template <class Object>
Object* CGuiManager::Keep(Object* object)
{
	if (object != nullptr)
		Register(object);
	return object;
}

CGuiButton* CGuiManager::CreateButton(const std::string& typeName)
{
	auto* type = FindTypeOf<CGuiButtonType>(typeName, "button");
	return type != nullptr ? Keep(dynamic_cast<CGuiButton*>(type->CreateControl(GUI_KIND_BUTTON, nullptr, GetScreenSize()))) : nullptr;
}

CButton* CGuiManager::CreateBackgroundButton(const std::string& typeName)
{
	auto* type = FindTypeOf<CGuiButtonType>(typeName, "button");
	return type != nullptr ? Keep(type->CreateButton()) : nullptr;
}

CSimpleButton* CGuiManager::CreateButtonVariant(const std::string& typeName)
{
	auto* type = FindTypeOf<CGuiButtonType>(typeName, "button");
	return type != nullptr ? Keep(new CSimpleButton(m_Graphics, *this, type->GetSpriteType(), type->GetPosition(), nullptr, type)) : nullptr;
}

CTooltipButton* CGuiManager::CreateTooltipButton(const std::string& typeName)
{
	auto* type = FindTypeOf<CGuiButtonType>(typeName, "button");
	return type != nullptr ? Keep(type->CreateTooltipButton(nullptr)) : nullptr;
}

CCheckBox* CGuiManager::CreateCheckBox(const std::string& typeName)
{
	auto* type = FindTypeOf<CGuiButtonType>(typeName, "button");
	return type != nullptr ? Keep(type->CreateCheckBox(GetScreenSize())) : nullptr;
}

CRadioButtonGroup* CGuiManager::CreateRadioButtonGroup(const std::string& typeName)
{
	auto* type = FindTypeOf<CRadioButtonGroupType>(typeName, "radio button group");
	return type != nullptr ? Keep(type->CreateGroup()) : nullptr;
}

CScrollbarGroup* CGuiManager::CreateScrollbarGroup(const std::string& typeName)
{
	auto* type = FindTypeOf<CScrollbarGroupType>(typeName, "scrollbar group");
	return type != nullptr ? Keep(type->CreateGroup()) : nullptr;
}

CDropDownMenu* CGuiManager::CreateDropDownMenu(const std::string& typeName)
{
	auto* type = FindTypeOf<CDropDownMenuType>(typeName, "drop-down menu");
	return type != nullptr ? Keep(type->CreateMenu()) : nullptr;
}

CScrollbar* CGuiManager::CreateScrollbar(const std::string& typeName, int value)
{
	auto* type = FindTypeOf<CScrollbarType>(typeName, "scrollbar");
	CScrollbar* scrollbar = type != nullptr ? Keep(type->CreateScrollbar()) : nullptr;
	if (scrollbar != nullptr)
		scrollbar->SetUserValue(value);
	return scrollbar;
}

CScrollWindow* CGuiManager::CreateScrollingWindow(const std::string& typeName)
{
	auto* type = FindTypeOf<CWindowType>(typeName, "window");
	if (type == nullptr)
		return nullptr;
	SScrollWindowDefinition definition;
	definition.name = type->GetName();
	definition.position = type->GetPosition();
	definition.size = type->GetSize();
	// A name without a button type gives a default definition, so a missing border does not stop
	// the window. In the button list below such a name still takes a place, while a text box
	// without a type is left out.
	const auto button = [type](const std::string& name) {
		const auto* found = dynamic_cast<const CGuiButtonType*>(type->FindChildType(name));
		return found != nullptr ? found->GetDefinition() : SButtonDefinition();
	};
	definition.background = button(type->GetBackground());
	definition.horizontalBorder = button(type->GetHorizontalBorder());
	definition.verticalBorder = button(type->GetVerticalBorder());
	for (const std::string& name : type->GetChildNames(GUI_KIND_BUTTON))
		definition.buttons.push_back(button(name));
	for (const std::string& name : type->GetChildNames(GUI_KIND_TEXTBOX))
		if (const auto* box = dynamic_cast<const CTextBoxType*>(type->FindChildType(name)))
			definition.textBoxes.push_back(box->GetDefinition());
	// The window's own child type comes before a global type of the same name; the error is logged
	// when neither exists.
	const auto scrollbar = [this, type](const char* name) {
		const auto* found = dynamic_cast<const CScrollbarType*>(type->FindChildType(name));
		if (found == nullptr)
			found = FindTypeOf<CScrollbarType>(name, "scrollbar");
		return found != nullptr ? found->GetDefinition() : SScrollbarDefinition();
	};
	definition.horizontalScrollbar = scrollbar("Scroll");
	definition.verticalScrollbar = scrollbar("Scroll2");
	return Keep(new CScrollWindow(m_Graphics, *this, definition, type));
}

CEditBox* CGuiManager::CreateEditBox(const std::string& typeName)
{
	auto* type = FindTypeOf<CEditBoxType>(typeName, "edit box");
	return type != nullptr ? Keep(type->CreateEditBox(GetScreenSize())) : nullptr;
}

CTextBox* CGuiManager::CreateTextBox(const std::string& typeName)
{
	// A plain cast instead of FindTypeOf, so that a missing text box type is reported on the
	// screen by the fallback box and not by FindTypeOf's log line. That line appears when the
	// default type is missing too.
	if (auto* type = dynamic_cast<CTextBoxType*>(FindType(typeName)))
		return Keep(type->CreateTextBox(GetScreenSize()));
	auto* fallback = FindTypeOf<CTextBoxType>(DEFAULT_TEXT_BOX, "text box");
	if (fallback == nullptr)
		return nullptr;
	CTextBox* box = Keep(fallback->CreateTextBox(GetScreenSize()));
	box->SetText(MISSING_TEXT_BOX + typeName);
	return box;
}

CInstantTextBox* CGuiManager::CreateInstantTextBox(const std::string& typeName)
{
	auto* type = FindTypeOf<CInstantTextBoxType>(typeName, "instant text box");
	return type != nullptr ? Keep(type->CreateInstance(nullptr, GetScreenSize())) : nullptr;
}

COverlappingElementsBox* CGuiManager::CreateOverlappingBox(const std::string& typeName)
{
	auto* type = FindTypeOf<COverlappingElementsBoxType>(typeName, "overlapping elements box");
	return type != nullptr ? Keep(type->CreateBox()) : nullptr;
}

C3DButton* CGuiManager::Create3DButton(const std::string& typeName, CScene* scene)
{
	auto* type = FindTypeOf<C3dButtonType>(typeName, "3D button");
	return type != nullptr ? Keep(type->Create3DButton(scene != nullptr ? scene : &m_Scene)) : nullptr;
}

CIcon* CGuiManager::CreateIcon(const std::string& typeName, CScene* parent)
{
	auto* type = FindTypeOf<CIconType>(typeName, "icon");
	return type != nullptr ? Keep(dynamic_cast<CIcon*>(type->CreateControl(GUI_KIND_ICON, parent, GetScreenSize()))) : nullptr;
}

// The editor belongs to the caller: it does not join m_Created, so the manager neither updates nor
// deletes it.
std::unique_ptr<CTextEditor> CGuiManager::CreateTextEditor()
{
	return std::make_unique<CTextEditor>(&m_Clipboard, dynamic_cast<CFont*>(m_Graphics.GetFont(TEXT_EDITOR_FONT)));
}

void CGuiManager::Register(CGuiObject* object)
{
	m_Created.push_back(object);
}

CGuiType* CGuiManager::FindType(const std::string& name) const
{
	// The tree stores opaque values, so what goes in must be a CGuiType pointer, as in
	// ReadTypeBlock. A pointer to a derived class could hold another address, and this cast would
	// not adjust it.
	return reinterpret_cast<CGuiType*>(m_Types.Find(name));
}

float CGuiManager::GetTopLayer() const
{
	// Hidden objects count as well; with no objects the answer is -1.
	float top = -1.0f;
	for (const CGuiObject* object : m_Created)
		top = std::max(top, object->GetLayer());
	return top;
}

void CGuiManager::Clear()
{
	m_Registry.Clear();
	// Stops the loops of an Update that is running when a handler calls Clear. Update resets the
	// flag at its end, so a Clear between two updates makes the next one skip the objects. The
	// objects are deleted right here, so a handler that calls Clear must not touch its own object
	// afterwards.
	m_DispatchStopped = true;
	m_ModalWindows.clear();
	m_InputScope.clear();
	m_InputModal = false;
	m_FocusUnderModal = nullptr;
	DropFocus();
	m_PostedEvents.ListClear();
	m_KeyboardOrder.clear();
	// The objects move to a local list first, so that whatever their clean-up makes joins the
	// fresh m_Created and is not deleted with them.
	std::vector<CGuiObject*> objects;
	objects.swap(m_Created);
	m_Created.reserve(RESERVED_OBJECTS);
	LetGoOfOwnedHandles(objects);
	for (CGuiObject* object : objects)
		delete object;
}

// The old focus hears of its loss while m_Focus still points to it, and the new one hears after
// the change. Setting the object that already has the focus sends it both calls; null just takes
// the focus away.
void CGuiManager::SetFocus(CGuiObject* object)
{
	if (m_Focus != nullptr)
		m_Focus->OnFocusLost();
	m_Focus = object;
	if (object != nullptr)
		object->OnFocusGained();
	HandOverTextInput();
}

void CGuiManager::DropFocus()
{
	// Sends no OnFocusLost, unlike SetFocus, because the callers use this for an object that is
	// being released or forgotten.
	m_Focus = nullptr;
	HandOverTextInput();
}

void CGuiManager::SetTextInputHandOver(std::function<void(CTextInputWidget*)> handOver)
{
	// Reports the present focus at once, so that a new receiver need not wait for the next change.
	m_TextInputHandOver = std::move(handOver);
	HandOverTextInput();
}

void CGuiManager::HandOverTextInput()
{
	// No focus, and a focus that is not a text input widget, both arrive as null.
	if (m_TextInputHandOver)
		m_TextInputHandOver(dynamic_cast<CTextInputWidget*>(m_Focus));
}

void CGuiManager::PostEvent(const CInputEvent& event)
{
	m_PostedEvents.PushBack(event);
}

// Goes by creation order and stops at the first object that has the type name or reports a match
// from its own search. From then on AcceptsInput refuses objects that are not highlighted; without
// a match the mode stays as it was.
bool CGuiManager::HighlightByTypeName(const std::string& typeName)
{
	for (CGuiObject* object : m_Created)
	{
		if (object->GetTypeName() == typeName)
			object->SetHighlighted(true);
		else if (!object->HighlightByTypeName(typeName))
			continue;
		m_HighlightMode = true;
		return true;
	}
	return false;
}

void CGuiManager::ReleaseEverything()
{
	// Keeps UpdateObjects from running the released objects in what is left of this Update, or in
	// the next one if none is running.
	m_SkipObjectUpdate = true;
	for (CGuiObject* object : m_Created)
		object->Release();
}

void CGuiManager::SetModalWindows(std::vector<CGuiObject*> windows)
{
	// Lasts until the next Update if a finder is set, since its answer replaces this list.
	m_ModalWindows = std::move(windows);
}

void CGuiManager::SetModalWindowFinder(std::function<std::vector<CGuiObject*>()> finder)
{
	m_ModalWindowFinder = std::move(finder);
}

// Clears the bare pointers that would outlive the object. It leaves m_Created alone: the code that
// deletes objects takes them out of that list beforehand.
void CGuiManager::Forget(const CGuiObject* object)
{
	std::erase(m_ModalWindows, object);
	m_InputScope.erase(object);
	if (m_FocusUnderModal == object)
		m_FocusUnderModal = nullptr;
	if (m_HoverTarget == object)
		m_HoverTarget = nullptr;
	if (m_Focus == object)
		DropFocus();
	m_Registry.Unregister(object);
}

void CGuiManager::InjectKey(CMouse* mouse, int time, int keyCode, int message)
{
	m_InjectedEvents.ListClear();
	CInputEvent event;
	event.m_keyCode = keyCode;
	event.m_message = message;
	event.m_isKey = 1;
	m_InjectedEvents.PushBack(event);
	// This is a whole Update, so released objects are deleted, posted events go out before the
	// key, and the objects get their frame update.
	Update(mouse, time, m_InjectedEvents);
}

void CGuiManager::Update(CMouse* mouse, int time, CList<CInputEvent>& events)
{
	m_Time = time;
	if (m_Focus != nullptr && m_Focus->IsReleasePending())
		DropFocus();
	// HandReturnTo set this flag during an earlier update. The exchange clears it even if the
	// focus has moved off the text field by now, so it acts at most once.
	if (std::exchange(m_FocusLeavesTextField, false) && dynamic_cast<const CTextInputWidget*>(m_Focus) != nullptr)
		SetFocus(nullptr);
	// Deleting here, before this update offers any input, lets an object release itself in its own
	// handler and still exist when that handler returns.
	DeleteReleasedObjects();
	m_HoverTarget = nullptr;
	const SPoint pointer = mouse->GetPosition();
	m_Registry.Pick(pointer.x, pointer.y);
	m_KeyboardOrderStale = true;
	m_ObjectShown = false;
	if (m_ModalWindowFinder)
		m_ModalWindows = m_ModalWindowFinder();
	// The focus is checked against the scope, so the scope comes first. Both come before the
	// events, so a modal window opened since the last update already holds back this one's input.
	FindInputScope();
	KeepFocusUnderModal();
	if (!m_PostedEvents.IsEmpty())
	{
		// Events posted while these are offered wait for the next frame.
		CList<CInputEvent> posted(m_PostedEvents);
		m_PostedEvents.ListClear();
		OfferEvents(posted, mouse);
	}
	OfferEvents(events, mouse);
	UpdateObjects(mouse);
	// Cleared at the end and not at the start, so that a Clear or ReleaseEverything made between
	// two updates still counts in the next one.
	m_DispatchStopped = false;
	m_SkipObjectUpdate = false;
}

// Works in two passes: first the focus and the objects see the events, then Tab and the loss of
// focus deal with what nobody took. Handled events leave the caller's list, so after Update it
// holds the input the GUI did not use.
void CGuiManager::OfferEvents(CList<CInputEvent>& events, CMouse* mouse)
{
	for (auto* node = events.GetHead(); node != nullptr;)
	{
		// Read before the event is offered, since the node may be removed below.
		auto* next = node->m_Next;
		if (!node->m_Removed)
		{
			// The objects get a copy with the handled mark cleared, so a mark the event arrived
			// with does not hide it from them. The second pass looks at the original, and an event
			// that arrived marked is removed there.
			CInputEvent offered = node->m_Value;
			offered.m_handled = false;
			if (offered.m_isKey != 0)
				OfferKey(offered, mouse);
			else
				OfferMouseEvent(offered, mouse);
			if (offered.m_handled)
				events.Remove(node);
		}
		node = next;
	}
	for (auto* node = events.GetHead(); node != nullptr;)
	{
		auto* next = node->m_Next;
		if (!node->m_Removed)
		{
			HandleLeftoverEvent(node->m_Value, mouse);
			if (node->m_Value.m_handled)
				events.Remove(node);
		}
		node = next;
	}
}

void CGuiManager::DeleteReleasedObjects()
{
	std::vector<CGuiObject*> released;
	std::erase_if(m_Created, [&released](CGuiObject* object) {
		if (!object->IsReleasePending())
			return false;
		released.push_back(object);
		return true;
	});
	// The batch has left m_Created but still exists as a whole while the handles go; the first
	// delete comes after the last handle.
	LetGoOfOwnedHandles(released);
	for (CGuiObject* object : released)
		delete object;
}

void CGuiManager::LetGoOfOwnedHandles(const std::vector<CGuiObject*>& objects)
{
	// By index: a row that goes may make objects, which join the manager's list.
	for (size_t index = 0; index < objects.size(); ++index)
		objects[index]->DeleteOwnedHandles();
}

bool CGuiManager::AcceptsInput(const CGuiObject& object) const
{
	// Outside highlight mode the middle test lets everything through. The focus gets its keys in
	// OfferKey without this check, so highlight mode does not hold it back.
	return object.IsVisible() && (!m_HighlightMode || object.IsHighlighted()) && IsInInputScope(object);
}

void CGuiManager::FindInputScope()
{
	m_InputScope.clear();
	m_InputModal = std::any_of(m_ModalWindows.begin(), m_ModalWindows.end(), [](const CGuiObject* window) { return window->IsVisible(); });
	if (!m_InputModal)
		return;
	// The last drawn first: everything up to the rearmost modal window stands over one of them.
	std::vector<CGuiObject*> shown;
	m_Registry.CollectVisible(shown);
	// Searches from the rear. With a tooltip, modal window 2, a panel, modal window 1 and the main
	// window shown, front first, it stops at modal window 1, and base() points just past it: the
	// first four enter the scope and the main window stays out. If no modal window is among the
	// shown objects, base() is the beginning and nothing is inserted.
	const auto rearmost = std::find_first_of(shown.rbegin(), shown.rend(), m_ModalWindows.begin(), m_ModalWindows.end());
	m_InputScope.insert(shown.begin(), rearmost.base());
}

void CGuiManager::KeepFocusUnderModal()
{
	if (m_Focus != nullptr && !IsInInputScope(*m_Focus))
	{
		// Remembered before SetFocus clears it, so that the focus can return when no modal window
		// is left.
		m_FocusUnderModal = m_Focus;
		SetFocus(nullptr);
	}
	else if (!m_InputModal && m_FocusUnderModal != nullptr)
	{
		// The focus goes back only if nothing has taken it meanwhile and the old object is still
		// shown and not released. Either way it is then forgotten, so it cannot jump back later.
		if (m_Focus == nullptr && m_FocusUnderModal->IsVisible() && !m_FocusUnderModal->IsReleasePending())
			SetFocus(m_FocusUnderModal);
		m_FocusUnderModal = nullptr;
	}
}

// Called after each handler in the dispatch, so that a modal window opened by one object already
// shuts out the objects that would get the same event next. Without a newly shown object it costs
// one test of the flag.
void CGuiManager::FollowModalWindows(CMouse* mouse)
{
	if (!std::exchange(m_ObjectShown, false) || m_DispatchStopped)
		return;
	if (m_ModalWindowFinder)
		m_ModalWindows = m_ModalWindowFinder();
	// A modal window that closed leaves the scope as it is: the rest of the update's input stays under the gate.
	if (std::none_of(m_ModalWindows.begin(), m_ModalWindows.end(), [](const CGuiObject* window) { return window->IsVisible(); }))
		return;
	FindInputScope();
	KeepFocusUnderModal();
	m_KeyboardOrderStale = true;
	// What lies under the pointer now, the modal window in front.
	m_HoverTarget = nullptr;
	const SPoint pointer = mouse->GetPosition();
	m_Registry.Pick(pointer.x, pointer.y);
}

bool CGuiManager::IsInInputScope(const CGuiObject& object) const
{
	if (!m_InputModal || m_InputScope.contains(&object))
		return true;
	// Lets in the contents of a visible modal window even when they are not in the draw order
	// themselves.
	return std::any_of(m_ModalWindows.begin(), m_ModalWindows.end(), [&object](const CGuiObject* window) {
		return window->IsVisible() && window->Contains(&object);
	});
}

void CGuiManager::OfferKey(CInputEvent& event, CMouse* mouse)
{
	// The focus gets a key before anything drawn in front of it; the others see just what it
	// leaves unhandled.
	if (m_Focus != nullptr && m_Focus->IsVisible() && IsInInputScope(*m_Focus))
	{
		m_Focus->HandleInput(event, mouse);
		FollowModalWindows(mouse);
		if (event.m_handled)
			return;
	}
	// Built at the first key that needs it and kept for the rest of the update, until a modal
	// window opens and makes it stale again.
	if (std::exchange(m_KeyboardOrderStale, false))
	{
		m_KeyboardOrder.clear();
		m_Registry.CollectVisible(m_KeyboardOrder);
	}
	// By index: an object may clear the manager, which empties the order, while it handles the event. A modal window
	// that a handler opens narrows the scope that the objects after it are checked against.
	for (size_t index = 0; index < m_KeyboardOrder.size() && !m_DispatchStopped && !event.m_handled; ++index)
	{
		CGuiObject* object = m_KeyboardOrder[index];
		if (object != m_Focus && AcceptsInput(*object))
		{
			object->HandleInput(event, mouse);
			FollowModalWindows(mouse);
		}
	}
}

bool CGuiManager::ConfirmWindowOf(const CGuiObject& field)
{
	// With nested windows every visible one around the field counts, so a default button in an
	// outer window can answer too.
	std::vector<const CGuiObject*> windows;
	for (const CGuiObject* object : m_Created)
		if (object->IsWindow() && object->IsVisible() && object->Contains(&field))
			windows.push_back(object);
	const auto beside = [&windows](const CGuiObject* control) {
		return std::any_of(windows.begin(), windows.end(), [control](const CGuiObject* window) { return window->Contains(control); });
	};
	CInputEvent confirm;
	confirm.InitKey(CKeyPress(KEY_RETURN, MSG_CHAR));
	// By index, as the keyboard's dispatch: the click may make or release objects.
	for (size_t index = 0; index < m_Created.size() && !confirm.m_handled; ++index)
	{
		auto* button = dynamic_cast<CGuiControl*>(m_Created[index]);
		// The first default button that handles the key ends the search, so one Return does not
		// press two buttons. There is no pointer behind this click, hence the null mouse.
		if (button != nullptr && button->IsDefaultButton() && AcceptsInput(*button) && !button->IsReleasePending() && beside(button))
			button->HandleInput(confirm, nullptr);
	}
	return confirm.m_handled;
}

void CGuiManager::HandReturnTo(const CFixedWindow& window)
{
	const bool answers = std::any_of(m_Created.begin(), m_Created.end(), [&window](const CGuiObject* object) {
		const auto* control = dynamic_cast<const CGuiControl*>(object);
		return control != nullptr && control->IsDefaultButton() && window.Contains(control);
	});
	// An earlier request in the same frame stays, even if this window has no default button. The
	// next Update then takes the focus off a text field, so that Return reaches the button instead
	// of the field.
	m_FocusLeavesTextField = m_FocusLeavesTextField || answers;
}

void CGuiManager::OfferMouseEvent(CInputEvent& event, CMouse* mouse)
{
	const SPoint pointer = mouse->GetPosition();
	// A copy, because a handler's result can lead FollowModalWindows to pick again, which refills
	// the registry's list during this loop. Picking anew for each event takes in what earlier
	// events changed.
	const std::vector<CGuiObject*> hits = m_Registry.Pick(pointer.x, pointer.y);
	for (CGuiObject* object : hits)
	{
		if (m_DispatchStopped || event.m_handled)
			break;
		if (AcceptsInput(*object))
		{
			object->HandleInput(event, mouse);
			FollowModalWindows(mouse);
		}
	}
}

void CGuiManager::HandleLeftoverEvent(CInputEvent& event, CMouse* mouse)
{
	if (event.m_isKey != 0)
	{
		// Tab arrives as a key-down and as a character: only the key-down moves the focus.
		if (event.m_keyCode == KEY_TAB && event.m_message == MSG_KEY_DOWN && TabFocus())
			event.SetHandled();
		return;
	}
	// The event is not marked as handled, so it stays in the list for the caller even when it
	// takes the focus away.
	if (m_Focus != nullptr && mouse->IsLeftDown())
		SetFocus(nullptr);
}

bool CGuiManager::TabFocus()
{
	if (m_DispatchStopped)
		return false;
	// With four fields created in the order 1 to 4 and the focus on 3, the search tries 2 and 1,
	// then starts again from 4. Without a focus, find gives the end and the search starts at 4.
	// The focused object itself does not qualify, so a lone field leaves Tab unhandled.
	const auto focus = std::find(m_Created.begin(), m_Created.end(), m_Focus);
	const auto accepts = [this](const CGuiObject* object) {
		return object != m_Focus && object->IsVisible() && object->CanTakeFocus() && !object->IsReleasePending() && IsInInputScope(*object);
	};
	// Before the focus, last created first; then from the last created object on.
	auto before = std::find_if(std::make_reverse_iterator(focus), m_Created.rend(), accepts);
	if (before == m_Created.rend())
		before = std::find_if(m_Created.rbegin(), m_Created.rend(), accepts);
	if (before == m_Created.rend())
		return false;
	SetFocus(*before);
	return true;
}

void CGuiManager::UpdateObjects(CMouse* mouse)
{
	if (m_DispatchStopped || m_SkipObjectUpdate || m_Created.empty())
		return;
	CGuiObject* candidate = nullptr;
	// By index: objects made during an update are appended, and Clear empties the list.
	for (size_t index = 0; index < m_Created.size(); ++index)
	{
		CGuiObject* object = m_Created[index];
		if (object->IsVisible())
			object->UpdateFrame(mouse);
		// After a Clear the object is already deleted, so this must come before EndFrame touches
		// it.
		if (m_DispatchStopped)
			return;
		// Hidden objects end their frame too. If several ask for the focus, the one created last
		// gets it.
		if (object->EndFrame())
			candidate = object;
	}
	if (candidate == nullptr || candidate->IsReleasePending() || !IsInInputScope(*candidate))
		return;
	// A focus that holds on to its place beats the candidate, whose request is dropped.
	if (m_Focus != nullptr && m_Focus->KeepsFocus())
		return;
	SetFocus(candidate);
}

// The caller owns the new type. On null the value has already been skipped, so the caller can go
// on with the next statement.
CGuiType* CGuiManager::CreateType(CScriptReader& reader, int keyword)
{
	if (CGuiType* type = CGuiTypeFactory::Create(keyword, *this))
		return type;
	// Insert reports whether the keyword is new, so each unknown keyword is logged once, however
	// many blocks use it.
	if (m_UnknownKeywords.insert(keyword).second)
	{
		const std::string& key = reader.GetKey().text;
		// A type of the format whose control the program lacks is no fault of the file; any other keyword is.
		CLog log("guimanager", __LINE__, IsGuiTypeKeyword(key) ? LOG_GRAPHICS : LOG_VANTOR_ERROR);
		log << (IsGuiTypeKeyword(key) ? "The program has no class for the GUI type \"" : "Unknown GUI type keyword \"") << key << "\" ("
			<< reader.GetSourceName() << " line " << reader.GetLine() << "); its blocks are skipped" << std::endl;
	}
	reader.SkipValue();
	return nullptr;
}

void CGuiManager::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_GUITYPES && reader.GetValueType() == TOKEN_OPEN_BRACE)
		ReadTypeBlock(reader);
	else
		reader.SkipValue();
}

void CGuiManager::ReadTypeBlock(CScriptReader& reader)
{
	if (!reader.EnterBlock())
		return;
	// The loop leaves by break and not by return, so that EndBatch and LeaveBlock still run after
	// a statement that cannot be read.
	m_Types.BeginBatch();
	CLexer& lexer = reader.GetLexer();
	while (lexer.Peek() && lexer.GetToken().type != TOKEN_CLOSE_BRACE)
	{
		if (!reader.ReadStatement())
			break;
		std::unique_ptr<CGuiType> type(CreateType(reader, GuiKeywordOf(reader, reader.GetKeyType())));
		if (!type)
			continue;
		type->SetSourceFile(reader.GetSourceName());
		reader.ReadObject(*type);
		// Added after ReadObject, because the name comes from the block just read. Moving the
		// unique_ptr afterwards does not change the address the tree holds.
		m_Types.Add(type->GetName(), reinterpret_cast<CTernarySearchTree::Value>(type.get()));
		m_OwnedTypes.push_back(std::move(type));
	}
	// The loop has only peeked at the closing brace; this takes it.
	lexer.Next();
	m_Types.EndBatch();
	reader.LeaveBlock();
}

void CGuiManager::ReadTypes(CScriptReader& reader)
{
	Read(reader);
}

bool CGuiManager::ReadFile(const std::string& fileName)
{
	try
	{
		CScriptReader reader(new CTextLexer(fileName), fileName, true);
		ReadTypes(reader);
		// Says that the file was read through, not that all its types were known: unknown ones are
		// logged and skipped. Exceptions other than CFileException reach the caller.
		return true;
	}
	catch (const CFileException&)
	{
		CLog("guimanager", __LINE__, LOG_VANTOR_ERROR) << "Could not read " << fileName << std::endl;
		return false;
	}
}

void CGuiManager::ResolveTypes()
{
	// Call this after all files are read: a type may name a parent from any of them, and one not
	// yet in the tree would not be found.
	m_Types.Walk([this](const std::string&, CTernarySearchTree::Value value) { reinterpret_cast<CGuiType*>(value)->Resolve(m_Types); });
}
