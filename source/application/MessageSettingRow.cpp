/*
 * Ties the check boxes of one window to one CMessageType in both directions. Update copies the
 * type's settings into the boxes; a change of a box runs OnToggle, which reads the boxes back,
 * hands the result to ApplySettings at once and then runs m_OnChanged. The row holds only a
 * reference to the type, so the type must outlive it. A window or box that is absent makes the
 * lookups give null and counts as off.
 */
#include "application/MessageSettingRow.h"

#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/TextBox.h"

namespace
{
const char* const ROW_LOG = "messageicon_log";
const char* const ROW_MAP = "messageicon_map";
const char* const ROW_PAUSE = "messageicon_pause";
const char* const ROW_POPUP = "messageicon_dialog";
const char* const ROW_ICON = "messageicon_icon";
const char* const ROW_DISPLAY_BOXES[] = {ROW_PAUSE, ROW_POPUP, ROW_ICON};

// Uses the quiet calls because a box's onChange handler runs OnToggle, which would write a
// half-refreshed row back into the type.
void SetRowBox(CCheckBox* box, bool on)
{
	if (box == nullptr)
		return;
	if (on)
		box->CheckQuiet();
	else
		box->UncheckQuiet();
}
}

// Connects the boxes but leaves their state alone; the owner calls Update before showing the row.
CMessageSettingRow::CMessageSettingRow(CGuiManager& gui, CMessageType& type, const char* windowType)
	: CWindowHandle(gui, nullptr, windowType)
	, m_Type(type)
{
	if (GetWindow() == nullptr)
		return;
	if (auto* text = dynamic_cast<CTextBox*>(GetWindow()->Find(GUI_KIND_TEXTBOX, "text")))
		text->SetText(CMessageHandler::GetSetupText(type));
	for (const char* name : {ROW_LOG, ROW_MAP, ROW_PAUSE, ROW_POPUP, ROW_ICON})
	{
		CCheckBox* box = GetBox(name);
		if (box == nullptr)
			continue;
		// The handler captures this and the box, so it is kept in m_Handlers for as long as the
		// row lives.
		m_Handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onChange = [this, box] { OnToggle(box); }}));
		box->Connect(m_Handlers.back().get());
	}
}

CMessageSettingRow::~CMessageSettingRow() = default;

CCheckBox* CMessageSettingRow::GetBox(const char* name) const
{
	return GetWindow() != nullptr ? dynamic_cast<CCheckBox*>(GetWindow()->Find(GUI_KIND_CHECKBOX, name)) : nullptr;
}

CGuiButton* CMessageSettingRow::GetMessageButton() const
{
	return GetWindow() != nullptr ? dynamic_cast<CGuiButton*>(GetWindow()->FindButton("message")) : nullptr;
}

void CMessageSettingRow::Update()
{
	SetRowBox(GetBox(ROW_LOG), m_Type.IsLogged());
	SetRowBox(GetBox(ROW_MAP), m_Type.IsOnMap());
	const CMessageType::EExclusiveDisplay display = m_Type.SettleExclusiveDisplay();
	SetRowBox(GetBox(ROW_PAUSE), display == CMessageType::DISPLAY_PAUSE);
	SetRowBox(GetBox(ROW_POPUP), display == CMessageType::DISPLAY_POPUP);
	// A type with DISPLAY_NONE ticks the icon box too, so a later toggle that leaves only that box
	// on stores DISPLAY_ICON.
	SetRowBox(GetBox(ROW_ICON), display == CMessageType::DISPLAY_ICON || display == CMessageType::DISPLAY_NONE);
}

void CMessageSettingRow::OnToggle(const CCheckBox* clicked)
{
	if (clicked != nullptr && clicked->IsChecked())
	{
		for (const char* name : ROW_DISPLAY_BOXES)
		{
			if (CCheckBox* other = GetBox(name); other != nullptr && other != clicked)
				other->UncheckQuiet();
		}
	}
	const auto on = [this](const char* name) {
		const CCheckBox* box = GetBox(name);
		return box != nullptr && box->IsChecked();
	};
	CMessageType::EExclusiveDisplay display = CMessageType::DISPLAY_NONE;
	// If several boxes were on, pause would win over popup and popup over icon; with none on the
	// mode stays DISPLAY_NONE.
	if (on(ROW_PAUSE))
		display = CMessageType::DISPLAY_PAUSE;
	else if (on(ROW_POPUP))
		display = CMessageType::DISPLAY_POPUP;
	else if (on(ROW_ICON))
		display = CMessageType::DISPLAY_ICON;
	m_Type.ApplySettings(on(ROW_LOG), on(ROW_MAP), display);
	if (m_OnChanged)
		m_OnChanged();
}
