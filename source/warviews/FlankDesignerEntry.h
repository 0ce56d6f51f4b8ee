// One regiment in a flank list of the flank designer: its flag, editable name, morale, strength and experience
// bars, captured flags, type and picture, and three buttons that move it to the other flanks.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CEditBox;
class CFlankDesigner;
class CGuiObject;
class CSubUnit;

class CFlankDesignerEntry : public CWindowHandle
{
public:
	static constexpr int NUM_TRANSFERS = 3;
	// The transfer buttons, in the order of their destinations.
	static constexpr const char* TRANSFER_BUTTONS[NUM_TRANSFERS] = {"transferbutton_left", "transferbutton_to_reserve",
		"transferbutton_right"};

	CFlankDesignerEntry(CFlankDesigner& designer, const CSubUnit& subUnit);
	~CFlankDesignerEntry() override;
	CFlankDesignerEntry(const CFlankDesignerEntry&) = delete;
	CFlankDesignerEntry& operator=(const CFlankDesignerEntry&) = delete;

	// False once the regiment is gone; otherwise its bars and count follow it and a finished name edit is posted.
	bool Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	void OnTransfer(CGuiObject* button);
	void OnShowDetail();
	void OnNameEdited() { m_NameEdited = true; }

	CSubUnit* GetSubUnit() const;
	CEditBox* GetNameBox() const { return m_NameBox; }
	// The flank the transfer button moves the regiment to; -1 for another element.
	int GetDestination(const std::string& button) const;

	// The flanks a regiment in the flank is offered, in the order of the transfer buttons: the three others, the
	// reserves taking the place of the button whose own flank it stands in.
	static void GetDestinations(int flank, int destinations[NUM_TRANSFERS]);
	// The frame of a transfer button that moves to the flank: 1 left, 2 centre, 3 right, 4 reserves.
	static int GetDestinationFrame(int flank);
	static void PostSwitchFlankCommand(CFlankDesigner& designer, int flank, const CSubUnit& subUnit);

private:
	void Build(const CSubUnit& subUnit);
	void ConnectControls(bool connect);
	CTooltipInfo GetStrengthTooltip(const CSubUnit& subUnit) const;

	CFlankDesigner& m_Designer;
	CObjectRef m_SubUnit;
	CEditBox* m_NameBox = nullptr;
	bool m_NameEdited = false;
	int m_Destinations[NUM_TRANSFERS] = {};
	CGuiMemberCallback<CFlankDesignerEntry> m_TransferCallback;
	CGuiMemberCallback<CFlankDesignerEntry> m_DetailCallback;
	CGuiMemberCallback<CFlankDesignerEntry> m_NameCallback;
};
