/*
 * Builds a tree of effects from script statements, runs it and describes it in coloured text. Each
 * statement goes through ReadEffect, which asks the keyword tables first and then tries the key as
 * a name; a new effect is appended before it reads, so nested blocks grow the tree below it.
 * Execute and Describe later walk the children in reading order. While a value is read,
 * s_ValueReader lets ReportValue name the file and line. "this" and "from" are only noted as flags
 * at reading time and become a country when GetCountryValue is given a scope.
 */
#include "effects/Effect.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "country/CountryDatabase.h"
#include "country/CountryTag.h"
#include "effects/AddSubUnitEffect.h"
#include "effects/EffectKeywords.h"
#include "effects/ProvinceGroupScopeEffect.h"
#include "effects/ProvinceOrTagScopeEffect.h"
#include "effects/RebelTypeEffect.h"
#include "effects/ScopeSelector.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Continent.h"
#include "map/Map.h"
#include "map/Region.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/RebelTypeDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextObject.h"

#include <climits>
#include <cstdlib>

namespace
{
// The reader of the statement whose value an effect is reading; null outside the factory.
const CScriptReader* s_ValueReader = nullptr;

// Puts the comma in colour W and the text after it in colour Y, so every text joined to a run
// starts in the same colour.
const char* const RUN_SEPARATOR = "\xA7W,\xA7Y ";

int SignOf(int value)
{
	return (value > 0) - (value < 0);
}

// An amount of 0 counts as "GAIN".
CTextObject DirectionText(int value)
{
	return CTextObject(value < 0 ? "LOSE" : "GAIN");
}

// Binds WHERE in the caller's own text object, then localises it, so every other variable must be
// bound before the call.
std::string ValueLine(const CScriptScope& scope, CTextObject& text)
{
	text.AddVariable("WHERE", CEffect::GetWhereText(scope));
	return CEffect::Line(CEffect::GetCountryPrefix(scope) + LocaliseText(text));
}
}

CEffect::~CEffect() = default;

void CEffect::ReadMember(CScriptReader& reader, int keyword)
{
	ReadEffect(reader, keyword);
}

void CEffect::ReadEffect(CScriptReader& reader, int keyword)
{
	// Taken before anything is read, because reading a block moves the reader on.
	const bool blockValue = reader.GetValue().IsType(TOKEN_OPEN_BRACE);
	if (const SEffectKeyword* entry = FindEffectKeyword(keyword))
	{
		// A wrong form is dropped before an effect exists, so the tree never holds a half-read
		// one: KEYWORD_RELATION with a plain value leaves only a log entry.
		if (entry->block != blockValue)
		{
			ReportStatement(reader, std::string("Effect-type ") + reader.GetKey().text +
										(entry->block ? " takes a block, not a value," : " takes a value, not a block,"));
			reader.SkipValue();
			return;
		}
		// The tree owns the effect from here on; the plain pointer is for filling it in.
		CEffect* effect = Append(std::unique_ptr<CEffect>(entry->create()));
		if (blockValue)
			effect->Read(reader);
		else
			ReadValueOf(*effect, reader);
		effect->SetType(keyword);
		return;
	}
	// A false answer means that the value is still unread, so the skip below removes exactly this
	// statement.
	if (ReadFallback(reader))
		return;
	ReportStatement(reader, "Unknown effect-type " + reader.GetKey().text);
	// A block goes whole, so that its statements never act in the enclosing block.
	reader.SkipValue();
}

// Tries the name in a fixed order, and the first match wins where two kinds share a name: rebel
// type, region, continent, brigade, then province, tag or scope word. True means the statement is
// dealt with, which includes being reported and skipped. A database or map that does not exist yet
// leaves its kind out.
bool CEffect::ReadFallback(CScriptReader& reader)
{
	const CToken& key = reader.GetKey();
	// Copied now because the type is set after the block is read, when the reader no longer stands
	// at this key.
	const int type = key.type;
	// A rebel type's name raises rebels of that type.
	const CRebelTypeDatabase* rebelTypes = CRebelTypeDatabase::GetInstance();
	if (const CRebelType* rebelType = rebelTypes ? rebelTypes->GetRebelType(key.text) : nullptr)
	{
		if (reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		{
			ReportStatement(reader, "Rebel type " + key.text + " takes a size, not a block,");
			reader.SkipValue();
			return true;
		}
		CEffect* effect = Append(std::make_unique<CRebelTypeEffect>(*rebelType));
		ReadValueOf(*effect, reader);
		effect->SetType(type);
		return true;
	}
	const CMap* map = CMap::GetInstance();
	const CNamedProvinceGroup* group = map ? map->FindRegion(key.text) : nullptr;
	if (group == nullptr && map != nullptr)
		group = map->FindContinent(key.text);
	if (group != nullptr)
	{
		// A region or continent with a plain value ends the search at once, without a try as a
		// brigade, and the caller reports it as unknown.
		if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
			return false;
		CEffect* effect = Append(std::make_unique<CProvinceGroupScopeEffect>(*group));
		effect->Read(reader);
		effect->SetType(type);
		return true;
	}
	if (ReadBrigade(reader))
		return true;
	// What remains can only be a scope, and a scope needs a block to run in it.
	if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		return false;
	auto selector = std::make_unique<CScopeSelector>(key);
	// An empty scope is enough here, since the only question is whether the key is known at all;
	// the real scope is given at run time.
	CScriptScope empty;
	if (selector->Resolve(empty).IsUnknownKey())
		return false;
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Only a warning: the effect is still built, so the block is read in its own place and its
	// statements stay out of the enclosing list.
	if (selector->GetProvinceId() != 0 && (state == nullptr || state->FindProvince(selector->GetProvinceId()) == nullptr))
		ReportStatement(reader, "Province " + key.text + " is not on the map; its block does nothing,");
	CEffect* effect = Append(std::make_unique<CProvinceOrTagScopeEffect>(std::move(selector)));
	effect->Read(reader);
	effect->SetType(type);
	return true;
}

// Also true for a brigade name with a block, which is reported here, so that the caller does not
// log it a second time as unknown.
bool CEffect::ReadBrigade(CScriptReader& reader)
{
	const CBrigadeDatabase* brigades = CBrigadeDatabase::GetInstance();
	// The database answers its placeholder for a name it does not know: that is no brigade.
	const CBrigade* brigade = brigades ? brigades->GetBrigade(reader.GetKey().text) : nullptr;
	if (brigade == nullptr || !brigade->IsValid())
		return false;
	if (reader.GetValue().IsType(TOKEN_OPEN_BRACE))
	{
		ReportStatement(reader, "Brigade " + reader.GetKey().text + " takes a province, not a block,");
		reader.SkipValue();
		return true;
	}
	CEffect* effect = Append(std::make_unique<CAddSubUnitEffect>(*brigade));
	ReadValueOf(*effect, reader);
	effect->SetType(reader.GetKey().type);
	return true;
}

// The pointer returned is borrowed. It stays valid when the list grows, because the vector moves
// its owning pointers and not the effects.
CEffect* CEffect::Append(std::unique_ptr<CEffect> effect)
{
	m_Children.push_back(std::move(effect));
	return m_Children.back().get();
}

void CEffect::ReportStatement(const CScriptReader& reader, const std::string& what)
{
	CLog("effect", __LINE__, LOG_ERROR) << what << " in " << reader.GetFileName() << " line : " << reader.GetLine()
										<< std::endl;
}

void CEffect::ReportValue(const std::string& what)
{
	if (s_ValueReader != nullptr)
		ReportStatement(*s_ValueReader, what);
	else
		CLog("effect", __LINE__, LOG_ERROR) << what << std::endl;
}

// Puts the former reader back instead of null, so that a value read within another one leaves the
// outer statement's position intact.
void CEffect::ReadValueOf(CEffect& effect, const CScriptReader& reader)
{
	const CScriptReader* outer = s_ValueReader;
	s_ValueReader = &reader;
	effect.ReadValue(reader.GetValue());
	s_ValueReader = outer;
}

void CEffect::ReadValue(const CToken&)
{
}

void CEffect::Execute(CScriptScope& scope, int flag)
{
	for (const auto& child : m_Children)
		child->Execute(scope, flag);
}

std::string CEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	// A text of fewer than two characters, such as a lone line break, counts as no line.
	const std::string own = GetText(scope, pending, flag);
	std::string result = own.size() >= 2 ? Indent(depth) + own : std::string();
	// Indentation adds up: at depth 1 a child's own line stands behind six spaces, three from the
	// list and three from the child's Describe.
	return result + DescribeChildList(scope, depth, depth, flag, 0);
}

// Merging works by delay. Of three neighbours of one type with group texts a, b and c, the first
// two only add to the run, and the third is described with "a, b, " as pending, colour marks left
// out here. Its GetText has to put that in front of its own name.
std::string CEffect::DescribeChildList(CScriptScope& scope, int indentDepth, int childDepth, int flag, int flagStep)
{
	std::string result;
	std::string run;
	for (size_t i = 0; i < m_Children.size(); ++i)
	{
		CEffect& child = *m_Children[i];
		// Only the direct neighbour counts, so another keyword in between ends the run.
		const bool hasSuccessor = i + 1 < m_Children.size() && m_Children[i + 1]->GetType() == child.GetType();
		if (hasSuccessor)
		{
			const std::string group = child.GetGroupText(scope);
			if (!group.empty())
			{
				run += group + RUN_SEPARATOR;
				continue;
			}
		}
		const std::string text = child.Describe(scope, childDepth, run, flag);
		// Grows for a child whose description is empty too, but not for one merged into a run.
		flag += flagStep;
		if (!text.empty())
			result += Indent(indentDepth) + text;
		run.clear();
	}
	return result;
}

std::string CEffect::GetText(CScriptScope&, const std::string&, int)
{
	return std::string();
}

std::string CEffect::GetGroupText(CScriptScope&)
{
	return std::string();
}

int CEffect::ReadIntValue(const CToken& value)
{
	m_This = value.IsType(KEYWORD_THIS);
	m_From = value.IsType(KEYWORD_FROM);
	if (m_This || m_From)
		return 0;
	// Reads the leading number and ignores the rest, so "-7.9" gives -7 and "abc" gives 0. The
	// wide type lets "3000000000" be seen as too large and limited to INT_MAX instead of wrapping.
	const long long number = std::strtoll(value.text.c_str(), nullptr, 10);
	if (number > INT_MAX)
		return INT_MAX;
	if (number < INT_MIN)
		return INT_MIN;
	return static_cast<int>(number);
}

CFixedPoint CEffect::ReadFixedValue(const CToken& value)
{
	m_This = value.IsType(KEYWORD_THIS);
	m_From = value.IsType(KEYWORD_FROM);
	if (m_This || m_From)
		return CFixedPoint();
	return value.ToFixedPoint();
}

bool CEffect::ReadYesNoValue(const CToken& value)
{
	m_This = value.IsType(KEYWORD_THIS);
	m_From = !m_This && value.IsType(KEYWORD_FROM);
	return value.IsType(KEYWORD_YES);
}

CCountryTag CEffect::ReadTagValue(const CToken& value)
{
	return CountryDatabase::GetInstance()->FindTag(value.text);
}

CCountryTag CEffect::ReadCountryValue(const CToken& value)
{
	m_This = value.IsType(KEYWORD_THIS);
	m_From = !m_This && value.IsType(KEYWORD_FROM);
	if (m_This || m_From)
		return CCountryTag();
	return ReadTagValue(value);
}

const CNamedModifier* CEffect::ReadModifierValue(const CToken& value)
{
	const CModifierDatabase* modifiers = CModifierDatabase::GetInstance();
	const CNamedModifier* modifier = modifiers ? modifiers->GetModifier(value.text) : nullptr;
	if (modifier == nullptr)
		CLog("effect", __LINE__, LOG_ERROR) << "Unknown modifier-type '" << value.text << "'." << std::endl;
	return modifier;
}

CCountryTag CEffect::GetCountryValue(const CScriptScope& scope, const CCountryTag& tag) const
{
	return ResolveCountryValue(scope, tag, m_This, m_From);
}

CCountryTag CEffect::ResolveCountryValue(const CScriptScope& scope, const CCountryTag& tag, bool isThis, bool isFrom)
{
	if (!isThis && !isFrom)
		return tag;
	// Uses the root and not the current scope, so "this" keeps its meaning inside blocks that have
	// moved to another country or province. If both flags are set, "this" wins.
	const CScriptScope& root = scope.GetRoot();
	const CCountryTag& country = isThis ? root.GetCountry() : root.GetFromCountry();
	if (country.IsValid())
		return country;
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// A root without a country, as for a province, stands for the owner of that province; with no
	// province either, the result is an invalid tag.
	const CProvince* province = state ? state->FindProvince(isThis ? root.GetProvinceId() : root.GetFromProvince()) : nullptr;
	return province ? province->GetOwner() : CCountryTag();
}

std::string CEffect::Line(const std::string& text)
{
	return text.empty() || text.back() == '\n' ? text : text + "\n";
}

std::string CEffect::Indent(int depth)
{
	std::string indent;
	for (int i = 0; i < depth; ++i)
		indent += "   ";
	return indent;
}

std::string CEffect::ScopeHeader(const std::string& names)
{
	return "(" + names + "): \n";
}

std::string CEffect::GetCountryPrefix(const CScriptScope& scope)
{
	const CCountryTag& country = scope.GetCountry();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Without a game state there is no player to compare with, so a valid country is then named.
	if (!country.IsValid() || (state != nullptr && state->GetPlayerTag() == country))
		return std::string();
	return "\xA7Y" + country.GetName() + "\xA7W: ";
}

const char* CEffect::GetColour(int sign)
{
	if (sign > 0)
		return "\xA7G";
	return sign < 0 ? "\xA7R" : "\xA7Y";
}

std::string CEffect::FormatFixedAmount(CFixedPoint value)
{
	// Raw values are thousandths: 1500 shows as 1.50, and -250 as 0.25 with the sign left to the
	// colour. Widening first keeps the absolute value of the lowest int in range.
	const long long raw = value.GetRaw();
	return GetColour(SignOf(value.GetRaw())) + DoubleToStringN(static_cast<double>(std::llabs(raw)) / 1000.0, 2) +
		   "\xA7W";
}

std::string CEffect::GetProvinceName(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* province = state ? state->FindProvince(id) : nullptr;
	// A province without a template has no name to give, so id 12 then falls back on the key
	// "PROV12".
	if (province && province->GetTemplate())
		return province->GetName();
	return LocaliseKey("PROV" + std::to_string(id));
}

std::string CEffect::GetWhereText(const CScriptScope& scope)
{
	return "\xA7Y" + GetProvinceName(scope.GetProvinceId()) + "\xA7W";
}

CTextObject CEffect::MakeFixedValueText(const std::string& key, CFixedPoint value)
{
	const int raw = value.GetRaw();
	// Reads the amount as a factor: raw 1100 is 1.1 and gives 10.0, raw 900 gives -10.0. The plus
	// sign is added by hand below, since a number brings only its minus.
	const double change = (static_cast<double>(raw) / 1000.0 - 1.0) * 100.0;
	CTextObject text(key);
	text.AddVariable("VALUE", FormatFixedAmount(value));
	text.AddTextVariable("DIRECTION", DirectionText(raw));
	text.AddVariable("PERC", GetColour(SignOf(raw)) + std::string(change > 0 ? "+" : "") +
								 DoubleToStringN(change, 1) + "%\xA7W");
	return text;
}

std::string CEffect::GetFixedValueText(const CScriptScope& scope, const std::string& key, CFixedPoint value)
{
	CTextObject text = MakeFixedValueText(key, value);
	return ValueLine(scope, text);
}

std::string CEffect::GetIntValueText(const CScriptScope& scope, const std::string& key, int value)
{
	CTextObject text(key);
	// The sign is shown by colour and DIRECTION alone, and the widening lets the lowest int be
	// negated.
	text.AddVariable("VALUE", GetColour(SignOf(value)) + std::to_string(std::llabs(static_cast<long long>(value))) + "\xA7W");
	text.AddTextVariable("DIRECTION", DirectionText(value));
	return ValueLine(scope, text);
}
