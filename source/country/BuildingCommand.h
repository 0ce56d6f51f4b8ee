// What the orders on a building of a province share: the building, named by its index, and the province, whose
// owner's machine alone may send them.
#pragma once

#include "network/Command.h"

class CBuilding;
class CProvince;

class CBuildingCommand : public CCommand
{
public:
	// After the base keys: "building" (its index) and "province".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return false; }
	// The machine leads the province's owner.
	bool IsAllowedFrom(int32_t machine) const override;

protected:
	CBuildingCommand(int type, const CBuilding* building, int province);
	CBuildingCommand(const CBuildingCommand& other) = default;

	// The building when it is a real one; null for none and for the placeholder.
	const CBuilding* GetBuilding() const;
	// The province of the game the command names; null for an id it has no province for.
	CProvince* FindProvince() const;
	int GetProvinceId() const { return m_Province; }

private:
	const CBuilding* m_Building = nullptr;
	int m_Province = -1;
};
