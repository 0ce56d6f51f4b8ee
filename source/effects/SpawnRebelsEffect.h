// "spawn_rebels = { type = ... size = ... friend = ... }": rebels of the named type, or of the type the scope's
// province would raise when no type has the name, rise there with the friend given ("this": THIS's country).
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CSpawnRebelsEffect : public CEffect
{
public:
	CSpawnRebelsEffect() = default;

	// "size", "type" and "friend"; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetSize() const { return m_Size; }
	const std::string& GetTypeName() const { return m_TypeName; }
	// The rebels' friend: the root scope's country for "this", else the tag read.
	CCountryTag GetFriend(const CScriptScope& scope) const;

private:
	int m_Size = 1;
	std::string m_TypeName;
	CCountryTag m_FriendTag;
	bool m_FriendThis = false;
};
