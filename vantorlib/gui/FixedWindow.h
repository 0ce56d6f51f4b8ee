// The window of the interface: built from a window type with all the controls it declares, placed from the type's
// position and anchor, shown, hidden and released with its children, dragged by its background, and searched for
// its controls by name.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/List.h"
#include "core/TernarySearchTree.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/GuiObject.h"
#include "gui/Subject.h"
#include "gui/WindowListener.h"

class C2DObject;
class C3DGuiElement;
class CScene;
class CWindowBackground;
class CWindowRoot;
class CWindowType;
class CWindowsBelowLine;

class CFixedWindow : public CGuiObject, public CSubject<CWindowListener>
{
public:
	// Made by the window type for the manager. The parent is given on to the children; the area is what the
	// type's anchor is measured in (the screen, or the type's own size for a nested window). The root hangs on the
	// layer, or on the graphics object's interface root.
	CFixedWindow(const CWindowType& type, CGuiManager& manager, CScene* parent, SPoint area, C2DObject* layer = nullptr);
	// The children are the manager's, which deletes them itself. A line that keeps the window below it forgets it.
	~CFixedWindow() override;

	// The top-left corner in screen pixels; the root moves the children with it.
	void SetPosition(SPoint position);
	// The position measured from the window's anchor in its area.
	void SetAnchoredPosition(SPoint position);
	// Where its type puts it, moved down to the line where its top would stand higher.
	void PlaceBelow(int line);
	// Where it stands, moved down to the line where its top stands higher.
	void KeepBelow(int line);
	// The line that keeps the window below it while it is open (null for none); set by the line itself.
	CWindowsBelowLine* GetKeptBelow() const { return m_KeptBelow; }
	void SetKeptBelow(CWindowsBelowLine* line) { m_KeptBelow = line; }
	// Shows or hides the background and the children's layer without telling the children.
	void ShowFrame();
	void HideFrame();
	void SetMoveable(bool moveable) { m_Moveable = moveable ? 1 : 0; }
	// Draws the window over its siblings.
	void BringToFront();
	// The drag steps the background's listeners run: a press takes the pointer as reference, moving while
	// pressed moves the window by the pointer's movement, kept inside the screen.
	void StartDrag();
	void Drag();

	// Finders take any letter case and answer null without logging: a control of the kind of that name.
	CGuiObject* Find(EGuiKind kind, const std::string& name) const;
	// Buttons, multi-sprite buttons, 3D buttons, text boxes, edit boxes, sub-windows, then children added by name.
	CGuiObject* FindChild(const std::string& name) const;
	// Buttons, multi-sprite buttons, then 3D buttons.
	CGuiObject* FindButton(const std::string& name) const;
	C3DGuiElement* FindThreeDGui(const std::string& name) const;
	// The sub-window of exactly that name; a missing one is logged and answers null.
	CFixedWindow* GetSubWindow(const std::string& name) const;
	void HideSubWindows();

	// Adds a control made elsewhere under a name: found by FindChild, hung under the root.
	void AddChild(const std::string& name, CGuiObject* control);
	void RemoveChild(CGuiObject* control);
	// Hides and releases the children added by name, then forgets them.
	void ReleaseChildren();
	void ForgetChildren();
	// Adds a window made elsewhere as a sub-window of that name.
	void AddSubWindow(const std::string& name, CFixedWindow* window);
	// Hangs the child of that name under the root again, so that it is drawn over its siblings.
	void RaiseChild(const std::string& name);
	// Marks the window and every child for deletion at the manager's next update.
	void ReleaseAll();

	CWindowRoot& GetRoot() const { return *m_Root; }
	CRenderObject* GetRootParent() const;
	// The background's size when there is one, else the type's.
	SPoint GetSize() const;
	void SetSize(SPoint size);
	// The window grows to the screen's width and/or height (a bar along an edge, a root holding whole screens),
	// never shrinking below its type's size; its sub-windows and buttons are anchored again in the new size, so that
	// those anchored to the right or the bottom follow the screen.
	void SpanScreen(bool wide, bool high);
	void SetMouse(CMouse* mouse);
	void SetTypeNameOverride(const std::string& name) { m_TypeNameOverride = name; }
	const CWindowType& GetWindowType() const { return m_Type; }
	// The declared children in declaration order, then those added at run time by name.
	std::vector<CGuiObject*> GetChildrenInOrder() const { return m_ChildrenInOrder.ToVector(); }
	CGuiObject* GetBackground() const { return m_Background; }

	// The wheel goes to the window's listeners; a visible, highlighted window takes every event.
	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { m_Mouse = mouse; }
	bool IsWindow() const override { return true; }
	void Release() override { ReleaseAll(); }
	// The root itself is shown, and so found under the pointer, only when the window has listeners.
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	std::string GetTypeName() const override;
	void SetRenderParent(CRenderObject* parent) override;
	void SetScope(const std::string& scope) override;
	void EnableSounds(bool enabled) override;
	// Searches the children added by name only; the declared ones the manager reaches itself.
	bool HighlightByTypeName(const std::string& typeName) override;
	void ClearHighlight() override;
	bool Contains(const CGuiObject* object) const override;

private:
	struct SNamedChild
	{
		std::string name;
		CGuiObject* control;
	};

	// The sub-window of exactly that name, or null.
	CFixedWindow* FindSubWindow(const std::string& name) const;
	void CreateBackground(CScene* parent);
	void CreateChildrenOfKind(EGuiKind kind, CScene* parent);
	CGuiObject* CreateChild(EGuiKind kind, const std::string& name, CScene* parent);
	void StoreChild(EGuiKind kind, const std::string& name, CGuiObject* child);
	void HangDeclaredChildren();
	// Logs a child placed beyond the background.
	void CheckChildBounds(const CGuiObject& child) const;
	void PlaySound(int sound) const;
	// The background, then every child of every kind, sub-windows included.
	template<class Visit>
	void ForEachChild(Visit&& visit) const;
	SPoint GetScreenSize() const;

	const CWindowType& m_Type;
	std::unique_ptr<CWindowRoot> m_Root;
	CList<CGuiObject*> m_ChildrenInOrder;
	CList<CGuiObject*> m_NamedChildren;
	CGuiEventHandler m_DragHandler;
	CGuiEventHandler m_DragStartHandler;
	CGuiEventHandler m_BringToFrontHandler;
	CGuiObject* m_Background = nullptr;
	CWindowBackground* m_BackgroundButton = nullptr;
	SPoint m_Position;
	SPoint m_DragReference;
	CMouse* m_Mouse = nullptr;
	int m_Moveable;
	std::array<std::vector<SNamedChild>, GUI_KIND_DECLARED> m_Children;
	std::array<CTernarySearchTree, GUI_KIND_DECLARED> m_ChildDictionaries;
	std::vector<SNamedChild> m_NamedChildControls;
	int m_Orientation;
	SPoint m_Size;
	int m_UpSound = -1;
	int m_DownSound = -1;
	std::string m_TypeNameOverride;
	SPoint m_Area;
	CWindowsBelowLine* m_KeptBelow = nullptr;
};
