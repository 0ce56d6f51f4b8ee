// The summed modifier of a province: an ordinary modifier that knows its province, whose name labels its lines in breakdowns.
#pragma once

#include "rules/Modifier.h"

#include <string>

// What a summed modifier needs of the object that owns it: the name shown in front of its breakdown lines.
class CModifierOwner
{
public:
	virtual ~CModifierOwner() = default;
	virtual const std::string& GetName() const = 0;
};

class CProvinceModifier : public CModifier
{
public:
	explicit CProvinceModifier(const CModifierOwner* owner) : m_Owner(owner) {}

	bool IsOwnerBound() const override { return true; }
	const CModifierOwner* GetOwner() const { return m_Owner; }
	// The owner's display name; empty without an owner.
	std::string GetOwnerName() const;

private:
	const CModifierOwner* m_Owner;
};
