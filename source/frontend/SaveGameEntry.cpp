/*
 * Builds one row of the saved-game list from a file name. The constructor reads the header before
 * it looks at the window, so tag and date are known even when no window was made, then fills the
 * texts and binds the controls. A click on the plate only checks the check box.
 */
#include "frontend/SaveGameEntry.h"

#include "core/Exception.h"
#include "country/CountryDatabase.h"
#include "dialogs/ViewContext.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/CheckBox.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "rules/DateTexts.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

CSaveGameEntry::CSaveGameEntry(CViewContext& context, const std::string& fileName, SActions actions)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "savegameentry")
	, m_FileName(fileName)
{
	ReadHeader(CSaveGameFiles::GetFolder() + fileName);
	if (GetWindow() == nullptr)
		return;
	const CFixedWindow& window = *GetWindow();
	SetElementText(FindElement(window, "title"), MakeTitle(fileName));
	SetElementText(FindElement(window, "date"), m_Date == CDate::InitNull() ? std::string() : DateToLongText(m_Date));
	CGuiObject* shield = window.FindButton("shield");
	CViewContext::SetFlagElement(shield, m_Tag.GetIndex());
	// The shield is bound only for a valid country. The action is copied into the binding, as the
	// parameter is gone once the constructor returns.
	if (m_Tag.IsValid())
		m_Bindings.Bind(shield, [this, onShield = actions.onShield] { onShield(*this); });
	m_Bindings.Bind(GetCheckBox(), [this, onCheck = actions.onCheck] { onCheck(*this); });
	// A click anywhere on the row chooses the save, as its check box does.
	m_Bindings.Bind(window.FindButton("save_entry_plate"), [this] { ChooseFromRow(); });
}

void CSaveGameEntry::ChooseFromRow()
{
	// A row click only ever chooses: a second click on a chosen row does not clear it.
	CCheckBox* box = GetCheckBox();
	if (box != nullptr && !box->IsDisabled() && !box->IsChecked())
		box->Check();
}

std::string CSaveGameEntry::MakeTitle(const std::string& fileName)
{
	// Without the extension, find gives npos and substr keeps the whole name.
	return fileName.substr(0, fileName.find(CSaveGameFiles::EXTENSION));
}

void CSaveGameEntry::ReadHeader(const std::string& path)
{
	// The date is stored as soon as it is read, so a bad second statement costs only the country.
	try
	{
		CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
		CDate date = CDate::InitNull();
		if (!reader.ReadStatement() || !reader.ReadDate(date))
			return;
		m_Date = date;
		std::string player;
		if (reader.ReadStatement() && reader.GetKeyType() == KEYWORD_PLAYER && reader.ReadString(player))
			m_Tag = CountryDatabase::GetInstance()->FindValidTag(player);
	}
	catch (const CException&)
	{
		// The entry shows what was read before the file failed.
	}
}

CCheckBox* CSaveGameEntry::GetCheckBox() const
{
	// Null both without a window and when the element is no check box, so callers test one result.
	return GetWindow() != nullptr ? dynamic_cast<CCheckBox*>(FindElement(*GetWindow(), "save_game")) : nullptr;
}

bool CSaveGameEntry::IsChecked() const
{
	const CCheckBox* box = GetCheckBox();
	return box != nullptr && box->IsChecked();
}

void CSaveGameEntry::UncheckQuietly()
{
	if (CCheckBox* box = GetCheckBox())
		box->UncheckQuiet();
}

void CSaveGameEntry::DisableChoice()
{
	if (CCheckBox* box = GetCheckBox())
		box->Disable();
	if (GetWindow() != nullptr)
		if (auto* shield = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("shield")))
			shield->Disable();
}
