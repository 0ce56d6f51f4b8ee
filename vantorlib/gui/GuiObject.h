// The base of every window and control of the interface: shown or not, hovered, wanting the keyboard, highlighted,
// marked for release; the GUI manager owns it, offers it input and calls its frame update.
#pragma once

#include <string>

#include "core/Mouse.h"
#include "graphics/PickHandler.h"

class CGuiManager;
class CGuiType;
class CInputEvent;
class CRenderObject;

class CGuiObject : public CPickHandler
{
public:
	// Invisible, not highlighted, hover limit -1, layer 0, sounds on; the scope is the type's (empty without one).
	CGuiObject(const CGuiType* type, CGuiManager* manager);
	// Leaves the manager without hover target or focus when it was this object.
	~CGuiObject() override;
	CGuiObject(const CGuiObject&) = delete;
	CGuiObject& operator=(const CGuiObject&) = delete;

	// How many GUI objects live.
	static int GetInstanceCount();

	// The pick calls it on every element under the pointer, back to front, with its place in the hit list:
	// the object counts as hovered when its hover limit is -1 or at least the rank, and becomes the manager's
	// hover target when the limit is -1 or more and it accepts hover, so the frontmost such object ends as target.
	void SetPickRank(int rank) override;
	bool IsShown() const override { return m_Visible; }

	bool IsVisible() const { return m_Visible; }
	bool IsHovered() const { return m_Hovered; }
	bool WasHoveredLastFrame() const { return m_HoveredLastFrame; }
	// The manager gives the object the keyboard at the end of its next update.
	void RequestFocus();
	bool KeepsFocus() const { return m_KeepsFocus; }
	bool IsReleasePending() const { return m_ReleasePending; }
	bool AreSoundsEnabled() const { return m_SoundsEnabled; }
	int GetHoverLimit() const { return m_HoverLimit; }
	const std::string& GetScope() const { return m_Scope; }
	const CGuiType* GetType() const { return m_Type; }
	CGuiManager* GetManager() const { return m_Manager; }
	// The key last routed to the object, for controls that read it on their tick; 0 and 0 when none.
	void SetStoredKey(int keyCode, int message)
	{
		m_StoredKeyCode = keyCode;
		m_StoredKeyMessage = message;
	}
	int GetStoredKeyCode() const { return m_StoredKeyCode; }
	int GetStoredKeyMessage() const { return m_StoredKeyMessage; }
	// The manager's step after the object's frame: the hover of this frame becomes last frame's; true when the
	// object asked for the focus, which the request then leaves.
	bool EndFrame();

	// A control that uses the event marks it handled.
	virtual void HandleInput(CInputEvent& event, CMouse* mouse) = 0;
	virtual bool IsHighlighted() const { return m_Highlighted; }
	// -1 takes every place in the hit list; n marks the object hovered only while at most n elements lie in
	// front of it; -2 or less never makes it the hover target.
	virtual void SetHoverLimit(int limit) { m_HoverLimit = limit; }
	// Once a frame while the object is visible.
	virtual void UpdateFrame(CMouse* mouse) = 0;
	virtual void SetLayer(float layer) { m_Layer = layer; }
	virtual float GetLayer() const { return m_Layer; }
	virtual bool IsWindow() const { return false; }
	// Only marks the object: the manager deletes it at its next update.
	virtual void Release() { m_ReleasePending = true; }
	// The manager calls it on every object it is about to delete before it deletes any of them: an object that owns
	// window handles (a list's rows) deletes them here, while every control their bindings hold is still there.
	virtual void DeleteOwnedHandles() {}
	virtual void Show() = 0;
	virtual void Hide() = 0;
	// The top-left corner in screen pixels.
	virtual SPoint GetPosition() const { return SPoint(); }
	// The creating type's name; empty without a type.
	virtual std::string GetTypeName() const;
	virtual void OnFocusGained() {}
	virtual void OnFocusLost() {}
	virtual bool CanTakeFocus() const { return false; }
	virtual bool AcceptsHover() const { return true; }
	// Hangs the object's render objects under the node.
	virtual void SetRenderParent(CRenderObject* parent) { (void)parent; }
	virtual void SetScope(const std::string& scope) { m_Scope = scope; }
	virtual void EnableSounds(bool enabled) { m_SoundsEnabled = enabled; }
	virtual void SetHighlighted(bool highlighted) { m_Highlighted = highlighted; }
	// Highlights the first element of that type name the object holds; false here.
	virtual bool HighlightByTypeName(const std::string& typeName);
	virtual void ClearHighlight() { m_Highlighted = false; }
	// Whether the object is this one or one of its descendants.
	virtual bool Contains(const CGuiObject* object) const { return object == this; }

protected:
	// An object that shows tells the manager, which then looks again for a modal window while it offers input.
	void SetVisible(bool visible);
	void SetHovered(bool hovered) { m_Hovered = hovered; }
	// While the focused object keeps the focus, no other object takes it at the end of an update.
	void SetKeepsFocus(bool keeps) { m_KeepsFocus = keeps; }

private:
	std::string m_Scope;
	const CGuiType* m_Type;
	CGuiManager* m_Manager;
	bool m_Hovered = false;
	bool m_HoveredLastFrame = false;
	bool m_ReleasePending = false;
	float m_Layer = 0.0f;
	int m_HoverLimit = -1;
	bool m_WantsFocus = false;
	bool m_KeepsFocus = false;
	bool m_SoundsEnabled = true;
	bool m_Visible = false;
	bool m_Highlighted = false;
	int m_StoredKeyCode = 0;
	int m_StoredKeyMessage = 0;
};
