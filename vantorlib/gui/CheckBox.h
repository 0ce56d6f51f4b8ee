// The two-state control of a checkbox type: a sprite showing unchecked, checked, hovered and disabled, toggled by a
// left press or its shortcut with a check or uncheck sound, and a tooltip once the pointer rests on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/ButtonDefinition.h"
#include "gui/ControlSprite.h"
#include "gui/GuiCallback.h"
#include "gui/GuiObject.h"
#include "gui/HoverTooltip.h"
#include "gui/Subject.h"

class CClock;
class CFont;
class CGraphics;
class CRadioButtonGroup;

class CCheckBox : public CGuiObject, public CSubject<CGuiCallback>
{
public:
	enum EState
	{
		STATE_UNCHECKED = 0,
		STATE_CHECKED = 1,
		STATE_HOVERED = 2
	};

	// The definition's button text becomes the label, drawn in its font; its "upsound" unchecks and its
	// "clicksound" checks (else the sprite's click sound, else the manager's). The position is moved by the
	// orientation within the parent size. Without a clock the system interface makes one.
	CCheckBox(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent, SPoint parentSize,
		const CGuiType* type = nullptr, std::unique_ptr<CClock> clock = nullptr);
	// Leaves its radio group.
	~CCheckBox() override;

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetFrame(int frame);
	SPoint GetScreenPosition() const { return m_Sprite.GetScreenPosition(); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.SetRenderParent(parent); }
	void SetTag(int tag) { m_Clickable = static_cast<uint8_t>(tag) != 0; }
	const std::string& GetLabel() const { return m_ShortcutName; }

	// With notifications and sound.
	void Check();
	void Uncheck();
	// Without either; a disabled radio member is not unchecked quietly.
	void CheckQuiet();
	void UncheckQuiet();
	bool IsChecked() const { return m_State == STATE_CHECKED; }
	int GetState() const { return m_State; }
	void Enable();
	void Disable();
	bool IsDisabled() const { return !m_Enabled; }
	void HideAndHold();
	void ReleaseHold() { m_HoldHidden = false; }
	// Draws the label in the font, or the box's label font for null; without any font only the text is kept.
	void SetText(const std::string& text, CFont* font);
	const std::string& GetText() const { return m_Label; }
	void SetPosition(SPoint position);
	CRenderObject* GetSpriteObject() const { return m_Sprite.Get(); }
	// The tooltip shown now, or null.
	const CTooltipInfo* GetTooltip() const { return m_Tooltip.GetShown(); }

	// A radio member that is checked stays checked when clicked; the group hears of the box's end.
	void SetRadioMember(CRadioButtonGroup* group);
	bool IsRadioMember() const { return m_Group != nullptr; }

private:
	CRenderObject* CreateSprite(const SButtonDefinition& definition, CRenderObject* renderParent);
	void Toggle();
	void ToggleOn();
	void ToggleOff();
	bool IsShortcut(const CInputEvent& event) const;
	void RefreshAppearance();
	void SetChecked(bool checked);

	CGraphics& m_Graphics;
	std::string m_TypeName;
	int m_State = STATE_UNCHECKED;
	SPoint m_Position;
	int m_Orientation;
	SPoint m_ParentSize;
	CControlSprite m_Sprite;
	CHoverTooltip m_Tooltip;
	CRadioButtonGroup* m_Group = nullptr;
	std::string m_ShortcutName;
	int m_ShortcutKey = 0;
	int m_ShortcutMessage = 0;
	std::string m_Label;
	CFont* m_LabelFont = nullptr;
	bool m_Clickable = true;
	bool m_Enabled = true;
	bool m_HoldHidden = false;
	int32_t m_UncheckSound;
	int32_t m_CheckSound;
};
