// The centre of the interface: the dictionary of the ".gui" types, the windows and controls made from them by name,
// and the frame step that routes input to the focused and hovered objects front first and updates every visible one.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/InputEvent.h"
#include "core/List.h"
#include "core/Mouse.h"
#include "core/TernarySearchTree.h"
#include "graphics/Scene.h"
#include "gui/GuiElementRegistry.h"
#include "script/Persistent.h"

class C2DObject;
class C3DButton;
class CButton;
class CCheckBox;
class CDropDownMenu;
class CEditBox;
class CFixedWindow;
class CGraphics;
class CGuiButton;
class CIcon;
class CInstantTextBox;
class CKeyboard;
class COverlappingElementsBox;
class CRadioButtonGroup;
class CScrollWindow;
class CScrollbar;
class CScrollbarGroup;
class CSimpleButton;
class CTextBox;
class CTextEditor;
class CTextInputWidget;
class CTooltipButton;
class CGuiObject;
class CGuiType;

class CGuiManager : public CPersistent
{
public:
	// Becomes the manager GetGuiManager answers. The first update makes no frame update of the objects.
	explicit CGuiManager(CGraphics& graphics);
	// Deletes every object, the last created first, once each has let go of its owned handles; then every type.
	~CGuiManager() override;
	CGuiManager(const CGuiManager&) = delete;
	CGuiManager& operator=(const CGuiManager&) = delete;

	// The frame step: deletes the objects released since the last one, finds what lies under the pointer, offers
	// each event to the objects until one handles it (a key to the focus, then to the visible objects top layer
	// first; a mouse event to the visible objects under the pointer front first), lets the leftovers move or drop
	// the focus, then updates every visible object and hands the focus to the last object that asked for it. A modal
	// window that a handler opens gates the rest of the update's input at once (see SetModalWindowFinder).
	// Handled events leave the list. Call it once a frame with the mouse device (never null) and the frame's queued
	// input events.
	void Update(CMouse* mouse, int time, CList<CInputEvent>& events);
	// An update with the one key event.
	void InjectKey(CMouse* mouse, int time, int keyCode, int message);

	// A window of the window type of that name, with the manager's scene, or the given one, as parent; a missing
	// type is logged and answers null.
	CFixedWindow* CreateWindow(const std::string& typeName);
	CFixedWindow* CreateWindow(const std::string& typeName, CScene* parent, C2DObject* layer = nullptr);
	// Controls by type name, placed in the screen and kept with the other objects. A name that no type of the
	// right kind answers is logged and gives null, except for text boxes: those fall back to the type
	// "defaultTextBox" with an error text naming the missing type.
	CGuiButton* CreateButton(const std::string& typeName);
	CButton* CreateBackgroundButton(const std::string& typeName);
	CSimpleButton* CreateButtonVariant(const std::string& typeName);
	CTooltipButton* CreateTooltipButton(const std::string& typeName);
	CCheckBox* CreateCheckBox(const std::string& typeName);
	CRadioButtonGroup* CreateRadioButtonGroup(const std::string& typeName);
	CScrollbarGroup* CreateScrollbarGroup(const std::string& typeName);
	CDropDownMenu* CreateDropDownMenu(const std::string& typeName);
	// The value is the scrollbar's user value, which its listeners read back.
	CScrollbar* CreateScrollbar(const std::string& typeName, int value = 0);
	// A scrolling window of a window type: its "background", "horizontalBorder" and "verticalBorder" buttons
	// frame it, the scrollbar types "Scroll" and "Scroll2" move its other buttons and text boxes.
	CScrollWindow* CreateScrollingWindow(const std::string& typeName);
	CEditBox* CreateEditBox(const std::string& typeName);
	CTextBox* CreateTextBox(const std::string& typeName);
	CInstantTextBox* CreateInstantTextBox(const std::string& typeName);
	COverlappingElementsBox* CreateOverlappingBox(const std::string& typeName);
	// The mesh goes into the given scene, the manager's own without one.
	C3DButton* Create3DButton(const std::string& typeName, CScene* scene = nullptr);
	// A 3D icon hangs in the given scene; a 2D one ignores it.
	CIcon* CreateIcon(const std::string& typeName, CScene* parent = nullptr);
	// A free-standing editor, owned by the caller, over the shared clipboard; it measures with the font "fps",
	// or with no font when there is none of that name.
	std::unique_ptr<CTextEditor> CreateTextEditor();
	// Takes over an object made elsewhere.
	void Register(CGuiObject* object);
	// The type of that name in any letter case, or null.
	CGuiType* FindType(const std::string& name) const;
	// The greatest layer of the objects, -1 without any.
	float GetTopLayer() const;
	// Deletes every object at once and stops the running update.
	void Clear();
	// The old focus loses it, the object gains it.
	void SetFocus(CGuiObject* object);
	// Called with the focus whenever it changes, when the focus is a text field, else with null (the focus went, or
	// was deleted): the window then sends the field its editing keys straight. The call comes before the object is
	// deleted, so the receiver never holds a deleted field.
	void SetTextInputHandOver(std::function<void(CTextInputWidget*)> handOver);
	// An event offered before the next frame's own, as if the window had queued it: a control that the window
	// hands its input to passes on what it does not use itself.
	void PostEvent(const CInputEvent& event);
	CGuiObject* GetFocus() const { return m_Focus; }
	// Return typed in a one-line text field confirms what the field is in: the shown default button of a shown window
	// that also holds the field takes the key as its shortcut. True when one took it.
	bool ConfirmWindowOf(const CGuiObject& field);
	// A window shown with a default button answers Return: a text field that has the focus loses it at the next
	// update, so that the key typed in the field that opened the window (its key-down, then its character) is the
	// field's alone, and the next Return is the window's.
	void HandReturnTo(const CFixedWindow& window);
	CGuiObject* GetHoverTarget() const { return m_HoverTarget; }
	void SetHoverTarget(CGuiObject* object) { m_HoverTarget = object; }
	// Highlights the first object of that type name, searching windows' children too; from then on only
	// highlighted objects take input. True when one was found.
	bool HighlightByTypeName(const std::string& typeName);
	// While one of the windows is shown it is modal: only it, what it holds and what is drawn in front of the rearmost
	// of them (a question asked over it) take the mouse and the keys at the next updates, and a focus outside them is
	// dropped, to come back at the first update with no modal window shown and no other focus (unless its object is
	// hidden or gone by then). An empty list lifts it. A window that goes leaves the list.
	void SetModalWindows(std::vector<CGuiObject*> windows);
	// The program's modal windows at any moment, stacked in front as it draws them; the list set stays without one.
	// The manager takes the list from it as an update starts and, while the update's input is offered, whenever an
	// object shows (a control's handler opened a window): once one of them shows, the rest of that event and every
	// later event of the update go only to the modal scope, and the focus outside it waits under it. The scope lifts
	// as an update starts only.
	void SetModalWindowFinder(std::function<std::vector<CGuiObject*>()> finder);
	// Called by an object that shows.
	void NoteShown() { m_ObjectShown = true; }
	// Marks every object for release; the next update deletes them and updates none.
	void ReleaseEverything();
	// Called by an object that goes: the manager and the registry no longer name it.
	void Forget(const CGuiObject* object);

	// A new type for a keyword of "guitypes" (or of a window type's child block). A keyword without a class is
	// logged once and its block skipped whole: on the graphics log when it is a type of the format whose control
	// the program lacks, as an error otherwise. A derived manager may answer further keywords first.
	virtual CGuiType* CreateType(CScriptReader& reader, int keyword);
	// "guitypes": each type read is filed under its name, a later one replacing an earlier one.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads a ".gui" file of the virtual file system; false, logged, when it cannot be opened.
	bool ReadFile(const std::string& fileName);
	void ReadTypes(CScriptReader& reader);
	// Resolves every type once all files are read.
	void ResolveTypes();

	// The keyboard that turns shortcut names into key presses; null (no shortcuts) until the application sets it.
	void SetKeyboard(const CKeyboard* keyboard) { m_Keyboard = keyboard; }
	const CKeyboard* GetKeyboard() const { return m_Keyboard; }
	// Controls react to their shortcuts only while this is on; on at construction.
	void SetKeyboardShortcuts(bool on) { m_KeyboardShortcuts = on; }
	bool AreKeyboardShortcutsOn() const { return m_KeyboardShortcuts; }
	// The sound buttons play on a click when neither their type nor their sprite names one; the application sets "click".
	void SetName(const std::string& name) { m_Name = name; }
	const std::string& GetName() const { return m_Name; }

	CGraphics& GetGraphics() const { return m_Graphics; }
	// The clipboard every text editor of the interface shares.
	std::string& GetClipboard() { return m_Clipboard; }
	CGuiElementRegistry& GetRegistry() { return m_Registry; }
	CScene& GetScene() { return m_Scene; }
	SPoint GetScreenSize() const;
	int GetTime() const { return m_Time; }
	// Every object in creation order.
	const std::vector<CGuiObject*>& GetObjects() const { return m_Created; }

private:
	void DeleteReleasedObjects();
	// Every object about to go deletes the window handles it owns before any of them is deleted, so a row never
	// outlives a control it binds, whichever of them was made first.
	void LetGoOfOwnedHandles(const std::vector<CGuiObject*>& objects);
	// The focus is gone (no focus lost is told): the text field hand-over hears it.
	void DropFocus();
	void HandOverTextInput();
	void OfferEvents(CList<CInputEvent>& events, CMouse* mouse);
	void OfferKey(CInputEvent& event, CMouse* mouse);
	void OfferMouseEvent(CInputEvent& event, CMouse* mouse);
	// Tab moves the focus; a press of the mouse outside every control drops it.
	void HandleLeftoverEvent(CInputEvent& event, CMouse* mouse);
	// Backwards through the creation order from the focus, wrapping once, to a visible object that takes it.
	bool TabFocus();
	void UpdateObjects(CMouse* mouse);
	bool AcceptsInput(const CGuiObject& object) const;
	// The frame's modal scope from the modal windows shown and the drawing order; none without such a window.
	void FindInputScope();
	bool IsInInputScope(const CGuiObject& object) const;
	// The focus outside the modal scope waits under it; it comes back when the scope lifts.
	void KeepFocusUnderModal();
	// After an object handled an event: when an object showed meanwhile and a modal window is now shown, the scope, the
	// focus, the keyboard's order and the hover follow it for the rest of the update.
	void FollowModalWindows(CMouse* mouse);
	void ReadTypeBlock(CScriptReader& reader);
	// The type of that name when it is of the class, else null with a log line naming what was asked for.
	template <class Type>
	Type* FindTypeOf(const std::string& typeName, const char* what) const;
	// Keeps a created control, which may be null.
	template <class Object>
	Object* Keep(Object* object);

	bool m_KeyboardShortcuts = true;
	bool m_FocusLeavesTextField = false;
	bool m_HighlightMode = false;
	std::string m_Name;
	const CKeyboard* m_Keyboard = nullptr;
	std::string m_Clipboard;
	CGraphics& m_Graphics;
	CTernarySearchTree m_Types;
	// Every type read, replaced ones included: windows made before a reload keep using theirs.
	std::vector<std::unique_ptr<CGuiType>> m_OwnedTypes;
	std::vector<CGuiObject*> m_Created;
	std::vector<CGuiObject*> m_KeyboardOrder;
	// The keyboard's order is collected again at the next key that the focus leaves.
	bool m_KeyboardOrderStale = true;
	CGuiObject* m_HoverTarget = nullptr;
	bool m_DispatchStopped = false;
	std::vector<CGuiObject*> m_ModalWindows;
	std::function<std::vector<CGuiObject*>()> m_ModalWindowFinder;
	// An object showed since the input scope was last found.
	bool m_ObjectShown = false;
	// While a modal window is shown: every object drawn from the rearmost modal window forwards.
	std::set<const CGuiObject*> m_InputScope;
	bool m_InputModal = false;
	CGuiObject* m_Focus = nullptr;
	// The focus a modal window took, given back when none shows.
	CGuiObject* m_FocusUnderModal = nullptr;
	int m_Time = 0;
	CList<CInputEvent> m_InjectedEvents;
	CList<CInputEvent> m_PostedEvents;
	std::function<void(CTextInputWidget*)> m_TextInputHandOver;
	CScene m_Scene;
	CGuiElementRegistry m_Registry;
	bool m_SkipObjectUpdate = true;
	std::set<int> m_UnknownKeywords;
};

// The manager while it lives; null before and after.
CGuiManager* GetGuiManager();
