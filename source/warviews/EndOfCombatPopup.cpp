/*
 * Turns a kept battle message into a filled report window. The constructor reads the result and
 * both leaders from the message, then Fill connects the buttons, writes the header and walks the
 * parameters in order, offering each first to the common handler and then to the derived popup.
 * The receiver's side is shown on the left, so m_Defender, set by the header, decides where later
 * values go. A reload makes a new window and runs Fill again, and the tooltips read the icon table
 * that Fill builds.
 */
#include "warviews/EndOfCombatPopup.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "gamestate/MessageParameter.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/WindowHandle.h"
#include "application/Idler.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "rules/Localise.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"

namespace
{
	// Runs while the base classes are being constructed, before the popup's own members exist, so
	// it works from the constructor's arguments alone. An unknown type gives an empty file name.
	std::string PopupTypeFile(CViewContext& context, const char* typeName)
	{
		const CGuiType* type = context.GetGui().FindType(typeName);
		return type != nullptr ? type->GetSourceFile() : std::string();
	}

	// The two elements are the places for an attacking and a defending receiver. A_PRESTIGE goes
	// to Prestige_text1 when the receiver attacked and to Prestige_text2 when it defended.
	struct SValueKey
	{
		const char* key;
		const char* attackerElement;
		const char* defenderElement;
	};
	// The six gains by the side they speak of; the elements ending in 1 show the receiver's side.
	constexpr SValueKey VALUE_KEYS[] = {{"A_IDEAPOINT", "ideapoints_text1", "ideapoints_text2"},
		{"A_EXHAUSTION", "WarExhaustion_text1", "WarExhaustion_text2"}, {"A_PRESTIGE", "Prestige_text1", "Prestige_text2"},
		{"D_IDEAPOINT", "ideapoints_text2", "ideapoints_text1"}, {"D_EXHAUSTION", "WarExhaustion_text2", "WarExhaustion_text1"},
		{"D_PRESTIGE", "Prestige_text2", "Prestige_text1"}};

	// One text shared by up to four elements; unused name slots are null.
	struct SFixedTooltip
	{
		const char* names[4];
		const char* text;
		const char* description;
	};
	constexpr SFixedTooltip FIXED_TOOLTIPS[] = {
		{{"Warscore_icon", "Warscore_text", nullptr, nullptr}, "COMBATEND_WARSCORE", "COMBATEND_WARSCORE_DESC"},
		{{"WarExhaustion_icon1", "WarExhaustion_text1", "WarExhaustion_icon2", "WarExhaustion_text2"}, "COMBATEND_WAREXHAUSTION",
			"COMBATEND_WAREXHAUSTION_DESC"},
		{{"Prestige_icon1", "Prestige_text1", "Prestige_icon2", "Prestige_text2"}, "COMBATEND_PRESTIGE", "COMBATEND_PRESTIGE_DESC"},
		{{"ideapoints_icon1", "ideapoints_text1", "ideapoints_icon2", "ideapoints_text2"}, "COMBATEND_IDEAPOINTS",
			"COMBATEND_IDEAPOINTS_DESC"},
	};

	bool Names(const SFixedTooltip& tooltip, const std::string& name)
	{
		for (const char* candidate : tooltip.names)
		{
			// The null test must come first, since comparing a string with a null pointer is
			// undefined.
			if (candidate != nullptr && name == candidate)
				return true;
		}
		return false;
	}

	// The losses arrive already negative, so what is left is a sum: 1000 brought and -200 lost
	// give 800. A type the side did not bring has its three cells hidden and their texts left
	// alone.
	void ShowUnitTypeRow(CFixedWindow& window, const std::string& prefix, int row, int start, int negativeLosses)
	{
		const std::string name = prefix + IntToString(row) + "_";
		for (int column = 1; column <= 3; ++column)
			ShowBattleElement(window, name + IntToString(column) + "_text", start >= 1);
		if (start < 1)
			return;
		SetBattleText(window, name + "1_text", IntToShortText(start));
		SetBattleText(window, name + "2_text", IntToShortText(negativeLosses));
		SetBattleText(window, name + "3_text", IntToShortText(start + negativeLosses));
	}

	// Here the losses are positive, unlike in the rows above: 1000 brought and 200 lost show as
	// 1000, -200 and 800.
	void ShowTotals(CFixedWindow& window, const std::string& prefix, const CSubUnitTypeCounts& record)
	{
		const int start = record.GetMaximumTotal();
		const int lost = record.GetTotal();
		SetBattleText(window, prefix + "total", IntToShortText(start));
		SetBattleText(window, prefix + "total_loss", IntToShortText(-lost));
		SetBattleText(window, prefix + "total_left", IntToShortText(start - lost));
	}
}

// Does not call Fill, because Fill reaches the pure virtual ApplyOwnParameter, which has no
// override to run until the derived popup is being constructed.
CEndOfCombatPopup::CEndOfCombatPopup(CViewContext& context, const CMessageValue& message, const char* windowTypeName,
	const char* scope, std::vector<int> rowTypes)
	: CDialog(context, windowTypeName)
	, CFileReloadListener(PopupTypeFile(context, windowTypeName))
	, m_Message(message)
	, m_WindowTypeName(windowTypeName)
	, m_Scope(scope)
	, m_RowTypes(std::move(rowTypes))
	, m_OkCallback(this, &CEndOfCombatPopup::OnOk)
	, m_GotoCallback(this, &CEndOfCombatPopup::OnGoto)
{
	ReadBattleReport(m_Message.GetParameters(), m_Result, m_AttackerLeader, m_DefenderLeader);
}

// The callbacks are members and die before the CDialog base does, so the buttons must let go of
// them here while the window can still be reached.
CEndOfCombatPopup::~CEndOfCombatPopup()
{
	if (CFixedWindow* window = GetFixedWindow())
	{
		if (auto* ok = dynamic_cast<CGuiControl*>(window->FindChild("OK")))
			ok->Disconnect(&m_OkCallback);
		if (auto* go = dynamic_cast<CGuiControl*>(window->FindChild("GOTO")))
			go->Disconnect(&m_GotoCallback);
	}
}

CFixedWindow* CEndOfCombatPopup::GetFixedWindow() const
{
	return GetWindow();
}

void CEndOfCombatPopup::Fill()
{
	CFixedWindow* window = GetFixedWindow();
	if (window == nullptr)
		return;
	if (auto* ok = dynamic_cast<CGuiControl*>(window->FindChild("OK")))
		ok->Connect(&m_OkCallback);
	if (auto* go = dynamic_cast<CGuiControl*>(window->FindChild("GOTO")))
		go->Connect(&m_GotoCallback);
	m_OurModifiers = dynamic_cast<COverlappingElementsBox*>(FindElement(*window, "our_modifiers_box"));
	m_EnemyModifiers = dynamic_cast<COverlappingElementsBox*>(FindElement(*window, "enemy_modifiers_box"));
	// The keys are pointers to icons of an earlier fill, so they are dropped before new entries
	// are made.
	m_ModifierIcons.clear();
	PrepareFill(*window);
	window->SetScope(m_Scope);
	// Must come before the walk: ApplyParameter picks the element or box for a value by
	// m_Defender.
	m_Defender = FillHeader();
	// Pointers in a vector give access by position, which the handlers need to read the parameters
	// that follow.
	std::vector<const CMessageParameter*> parameters;
	for (const CMessageParameter& parameter : m_Message.GetParameters())
		parameters.push_back(&parameter);
	for (size_t position = 0; position < parameters.size(); ++position)
	{
		// Both handlers may move the position over parameters they used up; the loop's own step
		// then goes to the next unread one.
		if (!ApplyParameter(parameters, position))
			ApplyOwnParameter(parameters, position);
	}
}

// The receiver counts as a defender when its index is among the defending countries, and as an
// attacker otherwise. From that answer the two sides, their losses and their leaders are put as
// ours on the left and the enemy on the right.
bool CEndOfCombatPopup::FillHeader()
{
	CFixedWindow& window = *GetFixedWindow();
	SetBattleText(window, "EndCbt_Title", m_Result.GetName());
	SetBattleText(window, "Warscore_text", FixedPointToDisplayString(m_Result.GetScore(), 1));
	const CCountryTag& receiver = m_Message.GetFirstCountry();
	bool defender = false;
	for (const CCountryTag& tag : m_Result.GetDefenderCountries())
		defender = defender || tag.GetIndex() == receiver.GetIndex();
	const CBattleResultSide& ours = defender ? m_Result.GetDefender() : m_Result.GetAttacker();
	const CBattleResultSide& enemy = defender ? m_Result.GetAttacker() : m_Result.GetDefender();
	FillLosses(window, ours.GetLosses(), enemy.GetLosses());
	ShowLeader(window, "left", defender ? m_DefenderLeader : m_AttackerLeader, ours);
	ShowLeader(window, "right", defender ? m_AttackerLeader : m_DefenderLeader, enemy);
	CViewContext::SetFlagElement(FindElement(window, "left_leader_shield"), receiver.GetIndex());
	CViewContext::SetFlagElement(FindElement(window, "right_leader_shield"), enemy.GetCountry().GetIndex());
	return defender;
}

void CEndOfCombatPopup::ShowLeader(CFixedWindow& window, const char* side, const SBattleReportSide& ids, const CBattleResultSide& record) const
{
	const std::string prefix(side);
	ShowBattleElement(window, prefix + "_leader_portrait", true);
	const CLeader* leader = ResolveLeader(ids);
	// A leader who still exists gives his present name. Otherwise the name stored in the battle
	// result is used, and if that is empty, the placeholder's name.
	std::string name = leader->IsReal() ? leader->GetName() : record.GetCommander();
	if (name.empty())
		name = leader->GetName();
	SetBattleText(window, prefix + "_leader_text", name);
}

const CLeader* CEndOfCombatPopup::ResolveLeader(const SBattleReportSide& side)
{
	const CLeader* leader = side.leader.IsNull() ? nullptr : CLeader::Find(side.leader);
	return leader != nullptr ? leader : CLeader::GetNoLeader();
}

// Row numbers in the element names start at 1, so the first type fills "Our_unit_type_1_1_text"
// and its neighbours. In these records the maximum is what the side brought and the current count
// is what it lost, which is why the latter is negated.
void CEndOfCombatPopup::FillLosses(CFixedWindow& window, const CSubUnitTypeCounts& ours, const CSubUnitTypeCounts& enemy) const
{
	for (size_t row = 0; row < m_RowTypes.size(); ++row)
	{
		const int type = m_RowTypes[row];
		ShowUnitTypeRow(window, "Our_unit_type_", static_cast<int>(row + 1), ours.GetMaximum(type), -ours.GetCurrent(type));
		ShowUnitTypeRow(window, "Enemy_unit_type_", static_cast<int>(row + 1), enemy.GetMaximum(type), -enemy.GetCurrent(type));
	}
	ShowTotals(window, "Our_", ours);
	ShowTotals(window, "Enemy_", enemy);
}

// Answers true when the parameter was taken, which keeps it from the derived popup. It must run
// after the header is filled and with a window present.
bool CEndOfCombatPopup::ApplyParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position)
{
	const CMessageParameter& parameter = *parameters[position];
	const std::string& key = parameter.GetKey();
	CFixedWindow& window = *GetFixedWindow();
	if (key == "WINORLOSE")
	{
		SetBattleText(window, "winORLose", parameter.GetValue());
		return true;
	}
	for (const SValueKey& value : VALUE_KEYS)
	{
		if (key == value.key)
		{
			// The word holds the raw form of a fixed-point number, so it is taken as it is and not
			// converted from an integer.
			SetBattleText(window, m_Defender ? value.defenderElement : value.attackerElement,
				FixedPointToDisplayString(CFixedPoint::FromRaw(parameter.m_FirstWord), 1));
			return true;
		}
	}
	if (key != "A_MOD_ICON" && key != "D_MOD_ICON")
		return false;
	// A modifier without both of its companions ends the list's use for it.
	if (position + 2 >= parameters.size())
	{
		// Moves the position to the end, so the walk stops. With ten parameters, an icon at
		// position 8 would need position 10, which does not exist.
		position = parameters.size();
		return true;
	}
	// A modifier takes three parameters in a row: the icon's frame, the modifier's index and its
	// value, each in the second word. The order has to match that of the message.
	const int frame = parameter.m_SecondWord;
	const int index = parameters[position + 1]->m_SecondWord;
	const int modifierValue = parameters[position + 2]->m_SecondWord;
	position += 2;
	// The modifier is ours when its letter fits the receiver's side: an A_MOD_ICON for a defending
	// receiver gives true != true, so it goes to the enemy's box.
	AddModifierEntry((key == "A_MOD_ICON") != m_Defender, frame, index, modifierValue);
	return true;
}

// Makes a small window for the modifier and hands it to the box, which deletes it later, so it
// must not be deleted here. Without a box nothing is created.
void CEndOfCombatPopup::AddModifierEntry(bool ours, int frame, int index, int value)
{
	COverlappingElementsBox* box = ours ? m_OurModifiers : m_EnemyModifiers;
	if (box == nullptr)
		return;
	auto* entry = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "combat_modifier");
	entry->Show();
	entry->SetScope(m_Scope);
	if (CFixedWindow* window = entry->GetWindow())
	{
		if (CIcon* icon = FindBattleIcon(*window, "modifier_icon"))
		{
			icon->SetFrame(frame);
			// Remembered for the tooltip, which gets the icon alone and could not tell the
			// modifier from its type name.
			m_ModifierIcons[icon] = {index, value};
		}
	}
	box->AddEntry(entry, true);
}

void CEndOfCombatPopup::OnOk()
{
	Hide();
	Finish();
}

void CEndOfCombatPopup::OnGoto()
{
	if (const CProvince* province = m_Message.GetProvince())
		GetContext().GetState().CenterCameraOn(*province);
}

// The new window comes first: if it can't be made, the pointers and icons still belong to the
// window that stays and must be kept.
bool CEndOfCombatPopup::OnReload()
{
	if (!ReplaceWindow(m_WindowTypeName))
		return false;
	// The old window's boxes delete their entries as they go.
	m_OurModifiers = nullptr;
	m_EnemyModifiers = nullptr;
	Fill();
	return true;
}

bool CEndOfCombatPopup::HasTooltip(const CGuiObject& element) const
{
	const CFixedWindow* window = GetFixedWindow();
	// Modifier icons sit in windows of their own, so they are also looked up in the table. An
	// element that is no icon casts to null, which is never a key there.
	return window != nullptr && (window->Contains(&element) || m_ModifierIcons.contains(dynamic_cast<const CIcon*>(&element)));
}

CTooltipInfo CEndOfCombatPopup::LeaderTooltip(const SBattleReportSide& side) const
{
	const CLeader* leader = ResolveLeader(side);
	if (leader->IsReal())
		return leader->GetTooltip();
	CTooltipInfo info;
	info.text = Localise("NO_LEADER");
	return info;
}

// Tries the fixed texts by name, then the modifier icons, then the two portraits, and leaves the
// rest to the derived popup. A modifier icon missing from the table gives an empty tooltip.
CTooltipInfo CEndOfCombatPopup::GetTooltip(const CGuiObject& element) const
{
	const std::string name = element.GetTypeName();
	CTooltipInfo info;
	for (const SFixedTooltip& tooltip : FIXED_TOOLTIPS)
	{
		if (Names(tooltip, name))
		{
			info.text = Localise(tooltip.text);
			info.description = Localise(tooltip.description);
			return info;
		}
	}
	if (name == "modifier_icon")
	{
		const auto found = m_ModifierIcons.find(dynamic_cast<const CIcon*>(&element));
		if (found != m_ModifierIcons.end())
		{
			// The index becomes part of both keys: index 4 reads COMBATEND_MOD4 and
			// COMBATEND_DESC_MOD4, with the value put into the first.
			const std::string index = IntToString(found->second.first);
			info.text = Localise1Key("COMBATEND_MOD" + index, "DATA", IntToString(found->second.second));
			info.description = LocaliseKey("COMBATEND_DESC_MOD" + index);
		}
		return info;
	}
	// Left is the receiver's side, so the leader is swapped in the same way as in FillHeader.
	if (name == "left_leader_portrait")
		return LeaderTooltip(m_Defender ? m_DefenderLeader : m_AttackerLeader);
	if (name == "right_leader_portrait")
		return LeaderTooltip(m_Defender ? m_AttackerLeader : m_DefenderLeader);
	GetOwnTooltip(name, info);
	return info;
}
