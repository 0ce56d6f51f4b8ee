// The type "layout": a set of named positions ("positionType" blocks) that a view places its elements at.
#pragma once

#include <memory>
#include <vector>

#include "core/TernarySearchTree.h"
#include "gui/GuiType.h"

class CPositionType;

class CLayoutType : public CGuiType
{
public:
	explicit CLayoutType(CGuiManager& manager);
	~CLayoutType() override;

	static CGuiType* Make(CGuiManager& manager);

	// "positionType" blocks, then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The position of that name, any letter case; null when the layout has none.
	const CPositionType* FindPosition(const std::string& name) const;

private:
	std::vector<std::unique_ptr<CPositionType>> m_Positions;
	CTernarySearchTree m_ByName;
};
