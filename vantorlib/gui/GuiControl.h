// The clickable control: turns the input the GUI manager offers into button states (normal, pressed, hovered,
// disabled), clicks, right clicks, double clicks and shortcuts, and tells its listeners; the concrete button draws.
#pragma once

#include <cstdint>
#include <string>

#include "core/IdPair.h"
#include "gui/GuiCallback.h"
#include "gui/GuiObject.h"
#include "gui/Subject.h"

class CFont;

class CGuiControl : public CGuiObject, public CSubject<CGuiCallback>
{
public:
	enum EState
	{
		STATE_NORMAL = 0,
		STATE_PRESSED = 1,
		STATE_HOVER = 2,
		STATE_DISABLED = 3
	};

	CGuiControl(const CGuiType* type, CGuiManager* manager) : CGuiObject(type, manager) {}

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;

	// The low byte becomes the clickable flag: an unclickable control leaves every event alone.
	virtual void SetTag(int tag) { m_Clickable = static_cast<uint8_t>(tag) != 0; }
	bool IsClickable() const { return m_Clickable; }
	// The id of the object the control shows (a leader's portrait): a control keeps ids, never addresses, since what
	// it shows may be gone by the next frame.
	const CIdPair& GetObjectId() const { return m_ObjectId; }
	void SetObjectId(const CIdPair& id) { m_ObjectId = id; }

	int GetButtonState() const { return m_State; }
	// No notification and no new look until the next refresh.
	virtual void SetButtonState(int state) { m_State = state; }
	// Disabled becomes normal; any other state stays.
	virtual void Enable();
	virtual void Disable();
	bool IsDisabled() const { return m_State == STATE_DISABLED; }
	virtual void SetPosition3D(float x, float y, float z);
	virtual void SetPosition(SPoint position);
	virtual void SetText(const std::string& text, CFont* font);
	virtual CFont* GetFont() const { return nullptr; }
	void ClearShortcut();
	// The manager's keyboard turns the name into a key press; a name it does not know, or no keyboard, leaves none.
	void SetShortcut(const std::string& name);
	int GetShortcutKey() const { return m_ShortcutKey; }
	int GetShortcutMessage() const { return m_ShortcutMessage; }
	// The button Return presses: its shortcut is Return.
	bool IsDefaultButton() const;
	virtual void SetSpriteObject(CRenderObject* object);
	virtual void SetSpriteByName(const std::string& name);
	virtual CRenderObject* GetSpriteObject() const { return nullptr; }
	// Packed width low, height high.
	virtual uint32_t GetSpriteSize() const { return 0; }
	virtual void SetAlpha(float alpha);
	virtual void SetScale(float scale);
	virtual float GetScale() const { return 1.0f; }
	virtual void HideAndHold();
	virtual void ReleaseHold() { m_HoldHidden = false; }
	bool IsHeldHidden() const { return m_HoldHidden; }
	// A disabled control that swallows still takes every event offered to it, telling nobody.
	void SetSwallowWhenDisabled(bool swallow) { m_SwallowWhenDisabled = swallow; }
	// While frozen the frame update keeps the state and the right press.
	void SetFrozen(bool frozen) { m_Frozen = frozen; }
	bool IsRightPressed() const { return m_RightPressed; }

protected:
	// Runs after a click and a double click; concrete buttons play their click sound.
	virtual void OnClicked() {}
	// Shows the state; the mouse may be null.
	virtual void RefreshAppearance(CMouse* mouse) = 0;
	void SetRightPressed(bool pressed) { m_RightPressed = pressed; }
	bool IsFrozen() const { return m_Frozen; }
	int GetReserved() const { return m_Reserved; }
	void SetReserved(int value) { m_Reserved = value; }

private:
	// Answers whether the event was one the control considers (so that the highlight may take it).
	bool HandleMouseEvent(CInputEvent& event);
	bool HandleKeyEvent(CInputEvent& event);
	void Click();

	bool m_HoldHidden = false;
	bool m_SwallowWhenDisabled = false;
	int m_State = STATE_NORMAL;
	int m_Reserved = 0;
	bool m_Frozen = false;
	bool m_RightPressed = false;
	int m_ShortcutKey = 0;
	int m_ShortcutMessage = 0;
	CIdPair m_ObjectId;
	bool m_Clickable = true;
};
