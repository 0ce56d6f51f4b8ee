// The type "orvdialogtype": a window type whose windows are dialogs, with "shieldtype" blocks (icon types) that
// become the country shields of every dialog window made from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/WindowType.h"
#include "maprender/GameGuiManager.h"

class CIconType;

class CDialogWindowType : public CWindowType, public CDialogWindowSource
{
public:
	explicit CDialogWindowType(CGuiManager& manager);
	~CDialogWindowType() override;

	static CGuiType* Make(CGuiManager& manager);
	// Makes "orvdialogtype" blocks dialog types of this class in every game GUI manager.
	static void Install();

	// "shieldtype": an icon type kept under its name; any other key as by the window type.
	void ReadMember(CScriptReader& reader, int keyword) override;
	CFixedWindow* CreateDialogWindow(CGraphics& graphics, CGameGuiManager& manager, CScene* parent) override;
	// The shield type of that name: the type's own, else the manager's icon type; null when neither has one.
	const CIconType* FindShieldType(const std::string& name) const;

	const std::vector<std::string>& GetShieldNames() const { return m_ShieldNames; }

private:
	std::vector<std::unique_ptr<CIconType>> m_ShieldTypes;
	std::vector<std::string> m_ShieldNames;
};
