/*
 * Reads a dialog window type from script and makes dialog windows from it. Once Install has
 * registered Make with the game GUI manager, ReadMember gathers the shield types of a block, and
 * each new window goes through their names and asks FindShieldType for the icon type.
 */
#include "dialogs/DialogWindowType.h"

#include "dialogs/DialogWindow.h"
#include "gui/GuiManager.h"
#include "gui/IconType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CDialogWindowType::CDialogWindowType(CGuiManager& manager)
	: CWindowType(manager)
{
}

CDialogWindowType::~CDialogWindowType() = default;

CGuiType* CDialogWindowType::Make(CGuiManager& manager)
{
	return new CDialogWindowType(manager);
}

void CDialogWindowType::Install()
{
	CGameGuiManager::SetDialogTypeMaker(&CDialogWindowType::Make);
}

void CDialogWindowType::ReadMember(CScriptReader& reader, int keyword)
{
	if (GuiKeywordOf(reader, keyword) != KEYWORD_SHIELDTYPE)
	{
		CWindowType::ReadMember(reader, keyword);
		return;
	}
	auto shield = std::make_unique<CIconType>(GetManager());
	shield->SetSourceFile(GetSourceFile());
	reader.ReadObject(*shield);
	// The name is taken only after ReadObject has filled the type, and before the move below
	// empties the pointer.
	m_ShieldNames.push_back(shield->GetName());
	m_ShieldTypes.push_back(std::move(shield));
}

CFixedWindow* CDialogWindowType::CreateDialogWindow(CGraphics& graphics, CGameGuiManager& manager, CScene* parent)
{
	(void)graphics;
	return new CDialogWindow(*this, manager, parent);
}

const CIconType* CDialogWindowType::FindShieldType(const std::string& name) const
{
	for (const auto& shield : m_ShieldTypes)
		if (shield->GetName() == name)
			return shield.get();
	// Reached only when the type has no shield of its own by that name. A manager's type of
	// another class counts as unresolved and is logged as well.
	const auto* type = dynamic_cast<const CIconType*>(GetManager().FindType(name));
	if (type == nullptr)
		LogUnresolvedName("shieldtype", name);
	return type;
}
