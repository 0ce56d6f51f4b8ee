// The placement editor: a state of the program in which a map maker picks a province, chooses one of its five
// places (city, units, name, port, depot), moves, raises and turns it with buttons or a right click on the map, sees
// the models follow at once, and marks the places approved; a check marks ports and cities that lie wrong.
#pragma once

#include "application/Idler.h"
#include "core/IdPair.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCheckBox;
class CEditorTools;
class CEngineApplication;
class CGuiEventHandler;
class CNavy;
class CProvince;
class CRadioButtonGroup;
class CUnit;

class CNudgeIdler : public CIdler
{
public:
	static constexpr int SLOT_COUNT = 5;
	// The chosen slot when none is.
	static constexpr int NO_SLOT = SLOT_COUNT;
	static constexpr float POSITION_STEP = 1.0f;
	// Approval and warning bits of a check byte.
	static constexpr std::uint8_t CHECK_APPROVED = 1;
	static constexpr std::uint8_t CHECK_MISPLACED = 2;
	static constexpr const char* CHECK_FILE = "nudge_check.bin";
	static constexpr const char* WINDOW_TYPE = "nudge_window";
	static constexpr const char* ROW_TYPE = "nudge_type";

	// Shows the map over the whole screen, with every province in sight.
	CNudgeIdler(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight);
	~CNudgeIdler() override;

	void Init() override;
	void Frame(bool step) override;
	// Leaving the editor ends the program.
	void Leave() override;
	void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override;
	void QueueInputEvent(const CInputEvent& event) override;
	bool IsEditorState() const override { return true; }
	CTooltipInfo BuildTooltip(const CGuiObject& element) override;

	// The province picked on the map: the test unit moves there, the window shows its values; null clears the pick.
	void SelectProvince(CProvince* province);
	// A right click at that map point: the chosen slot of the picked province moves there when both are above 0.
	void MoveSlotTo(float x, float z);

	void OnHeightUp() { ChangeHeight(+1); }
	void OnHeightDown() { ChangeHeight(-1); }
	void OnHeightZero();
	void OnXPlus() { MovePoint(POSITION_STEP, 0.0f); }
	void OnXMinus() { MovePoint(-POSITION_STEP, 0.0f); }
	void OnZPlus() { MovePoint(0.0f, POSITION_STEP); }
	void OnZMinus() { MovePoint(0.0f, -POSITION_STEP); }
	void OnRotatePlus() { Rotate(5.0f); }
	void OnRotatePlusPlus() { Rotate(45.0f); }
	void OnRotateMinus() { Rotate(-5.0f); }
	void OnRotateMinusMinus() { Rotate(-45.0f); }
	void OnNextSlot() { ChooseSlot(NextSlot(m_CurrentSlot)); }
	void OnPreviousSlot() { ChooseSlot(PreviousSlot(m_CurrentSlot)); }
	void OnToggleCheck();
	void OnToggleCheckMapMode();
	// Writes the check bytes to the user folder; the console tells whether it worked.
	void SaveChecks();
	void OnToggleGoTo();

	// Marks (bit 1) sea zones whose port place lies off land and sea zones whose city place lies outside them.
	void CheckPositions();
	// Reads the choice of the slot boxes and shows the chosen slot's values.
	void ShowPositionValues();

	static int NextSlot(int slot) { return slot + 1 < NO_SLOT ? slot + 1 : 0; }
	static int PreviousSlot(int slot) { return slot - 1 < 0 ? NO_SLOT - 1 : slot - 1; }
	// A rotation in radians turned by a step in degrees; 360 or more wraps once, below 0 stays.
	static float TurnRadians(float radians, float degrees);

	int GetCurrentSlot() const { return m_CurrentSlot; }
	CProvince* GetSelectedProvince() const { return m_Selected; }
	int GetCheckMapMode() const { return m_CheckMapMode; }
	std::uint8_t GetCheck(int slot, int provinceId) const;
	void SetCheck(int slot, int provinceId, std::uint8_t value);
	CFixedWindow* GetWindow() const { return m_Window; }
	// The test army while it exists (France's, so the game may delete it).
	CUnit* GetTestArmy() const;
	CNavy* GetTestNavy() const { return m_TestNavy.get(); }
	// The text of a text box of the window.
	std::string GetWindowText(const char* name) const;

private:
	void ChooseSlot(int slot);
	void ChangeHeight(int direction);
	void MovePoint(float dx, float dz);
	void Rotate(float degrees);
	// Whether a province is picked and a slot chosen, the condition of every slot change.
	bool CanEditSlot() const;
	// The slot models and the name follow the positions; the test unit moves to the province.
	void ApplyPositions(CProvince& province);
	void MoveTestUnit(CProvince& province);
	void ShowPoint();
	void SetWindowText(const char* name, const std::string& text) const;
	void ShowCheckMode();
	// The warning mark beside the name: the chosen slot of the picked province was found misplaced.
	void ShowWarning() const;

	void ReadChecks();
	void MakeTestUnits();
	void BuildWindow();
	void BuildSlotRows();
	void HandleEvents();
	void PickAtMouse();

	CEngineApplication& m_Application;
	CMouse* m_Mouse = nullptr;
	std::vector<CInputEvent> m_Events;
	CProvince* m_Selected = nullptr;
	CFixedWindow* m_Window = nullptr;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_ButtonHandlers;
	std::unique_ptr<CRadioButtonGroup> m_SlotGroup;
	std::array<CCheckBox*, SLOT_COUNT> m_SlotBoxes{};
	std::unique_ptr<CGuiEventHandler> m_SlotListener;
	int m_CurrentSlot = NO_SLOT;
	std::array<std::vector<std::uint8_t>, SLOT_COUNT> m_Checks;
	int m_CheckMapMode = 0;
	CIdPair m_TestArmy;
	std::unique_ptr<CNavy> m_TestNavy;
	std::unique_ptr<CEditorTools> m_Tools;
};
