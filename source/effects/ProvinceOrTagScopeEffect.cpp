/*
 * Switches the scope for its children: the selector turns the block's key into a scope, and both
 * execution and tooltip give up when ResolveScope fails. Describe resolves twice, through GetText
 * for the header and again for the children, because an empty header does not mean failure. It can
 * also mean the local player's country or a scope without a valid country, and the children are
 * still described then.
 */
#include "effects/ProvinceOrTagScopeEffect.h"

#include "effects/ScopeSelector.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CProvinceOrTagScopeEffect::CProvinceOrTagScopeEffect(std::unique_ptr<CScopeSelector> selector)
	: m_Selector(std::move(selector))
{
}

// Defined here because the unique_ptr needs the complete CScopeSelector to delete it, and the
// header only declares that class.
CProvinceOrTagScopeEffect::~CProvinceOrTagScopeEffect() = default;

void CProvinceOrTagScopeEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_LIMIT)
	{
		ReadEffect(reader, keyword);
		return;
	}
	ReportStatement(reader, "A limit has no place in a province, tag or scope-word block; skipped");
	// Consumes the limit with its contents, which would otherwise be read as effects of this
	// block.
	reader.SkipValue();
}

bool CProvinceOrTagScopeEffect::ResolveScope(CScriptScope& scope, CScriptScope& resolved) const
{
	const int province = m_Selector->GetProvinceId();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Applies to a key that gives a province number and no valid country. Without a game state no
	// such province can be found, so the key fails; other keys go straight to the selector.
	if (province != 0 && !m_Selector->GetCountry().IsValid() && (state == nullptr || state->FindProvince(province) == nullptr))
		return false;
	resolved = m_Selector->Resolve(scope);
	return resolved.IsValid();
}

void CProvinceOrTagScopeEffect::Execute(CScriptScope& scope, int)
{
	CScriptScope resolved;
	if (ResolveScope(scope, resolved))
		CEffect::Execute(resolved, 0);
}

std::string CProvinceOrTagScopeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	CScriptScope resolved;
	if (!ResolveScope(scope, resolved) || !resolved.GetCountry().IsValid())
		return std::string();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// The local player's own country gets no header, so in Describe its children stay at the
	// current depth.
	if (state != nullptr && state->GetPlayerTag() == resolved.GetCountry())
		return std::string();
	return ScopeHeader(resolved.GetCountry().GetName());
}

std::string CProvinceOrTagScopeEffect::Describe(CScriptScope& scope, int depth, const std::string&, int flag)
{
	const std::string header = GetText(scope, std::string(), flag);
	CScriptScope resolved;
	if (!ResolveScope(scope, resolved))
		return std::string();
	const std::string children = DescribeChildList(resolved, depth, header.empty() ? depth : depth + 1, flag, 1);
	if (children.empty())
		return std::string();
	return Indent(depth) + header + children;
}
