#include "military/Leader.h"

#include "rules/Localise.h"

namespace
{
class CNoLeader : public CLeader
{
public:
	CNoLeader() { SetName(Localise("NO_LEADER")); }
	bool IsReal() const override { return false; }
};
}

CLeader* CLeader::GetNoLeader()
{
	// Made once, also when worker threads build the first scopes.
	static CNoLeader noLeader;
	return &noLeader;
}
