// A province takes a new name chosen by its owner; no two provinces may bear one name, whatever its case.
#pragma once

#include "network/Command.h"

#include <string>

class CProvince;

class CChangeProvinceNameCommand : public CCommand
{
public:
	CChangeProvinceNameCommand();
	CChangeProvinceNameCommand(const std::string& name, const CProvince& province);
	CChangeProvinceNameCommand(const CChangeProvinceNameCommand& other) = default;

	// After the base keys: "name" and "location" (the province id).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A province of the game other than 0 and an acceptable name (NCommandFields::IsAcceptableName) that no
	// province bears.
	bool IsValid() const override;
	// The machine leads the province's owner.
	bool IsAllowedFrom(int32_t machine) const override;

	const std::string& GetName() const { return m_Name; }
	int GetLocation() const { return m_Location; }

protected:
	explicit CChangeProvinceNameCommand(int type);
	// The named province when the id is one of the game's other than 0, and the name is acceptable.
	CProvince* FindNamedProvince() const;

private:
	std::string m_Name;
	int m_Location = 0;
};
