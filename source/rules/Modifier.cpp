/*
 * Keeps one fixed-point value per modifier key and builds sums of them, from script statements or
 * from other modifiers. Add and Subtract change the values and the list of contributors together,
 * so that the breakdown text can later walk that list down to the sources. The contributors are
 * plain pointers that this class does not own, so a source must stay alive at its address while it
 * is listed. Summed values can be saved and read back, but without their contributors. The text
 * methods leave the values untouched.
 */
#include "rules/Modifier.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "rules/Localise.h"
#include "rules/ProvinceModifier.h"
#include "script/Keywords.h"
#include "script/KeywordRegistry.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextColour.h"
#include "script/ValueText.h"
#include "script/WrittenSumCache.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace
{
const char* const LINE_BREAK = "\n";

// value × factor / 1000 in 64 bits, truncated toward zero, the low 32 bits kept.
CFixedPoint ScaleValue(CFixedPoint value, CFixedPoint factor)
{
	// A raw value of 1500 by a raw factor of 500 gives 750. The product needs 64 bits: 3000000 by
	// 1000 already exceeds 32.
	const std::int64_t product = static_cast<std::int64_t>(value.GetRaw()) * factor.GetRaw();
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>(product / 1000)));
}

const char* const SUMMED_KEYWORD = "summed_modifier";

// Registered with the game state (RegisterSavedKeywords) and only looked up: the state's writers run on worker
// threads too.
int SummedKeyword()
{
	return FindRegisteredKeyword(SUMMED_KEYWORD);
}

// A value in men: the thousands a manpower value counts.
CFixedPoint InMen(CFixedPoint value)
{
	// A raw 500, half a thousand, becomes 500000, which is 500 men. The unsigned multiplication
	// makes an overflow wrap instead of being undefined.
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.GetRaw()) * 1000u));
}

bool IsManpowerKey(int key)
{
	return key == MODIFIER_LOCAL_MANPOWER || key == MODIFIER_GLOBAL_MANPOWER;
}

// The number of a key's value line: men for manpower, a signed percentage or a signed value otherwise.
std::string FormatKeyValue(const CModifierKey& key, CFixedPoint value, int decimals)
{
	// Manpower is tested first, so it shows in men whatever IsPercent says, and the caller's
	// decimals are ignored.
	if (IsManpowerKey(key.GetIndex()))
		return FormatValueColoured(InMen(value), 0, key.IsPositiveGood());
	if (key.IsPercent())
		return FormatSignedPercentColoured(value, decimals, key.IsPositiveGood());
	return FormatSignedValueColoured(value, decimals, key.IsPositiveGood());
}

// The value most of the eleven keys share, if more keys share it than are zero; ties go to the value met first.
bool FindCommonValue(const CFixedPoint* values, int first, int last, CFixedPoint& common)
{
	struct SCount
	{
		CFixedPoint value;
		int count;
	};
	std::vector<SCount> counts;
	int zeros = 0;
	for (int key = first; key <= last; ++key)
	{
		// Zeros are counted apart, so 0 itself can never be the common value.
		if (values[key] == CFixedPoint())
		{
			++zeros;
			continue;
		}
		bool found = false;
		for (SCount& entry : counts)
		{
			if (entry.value == values[key])
			{
				++entry.count;
				found = true;
				break;
			}
		}
		if (!found)
			counts.push_back({values[key], 1});
	}
	const SCount* best = nullptr;
	for (const SCount& entry : counts)
	{
		// The strict comparison keeps the value met first on a tie.
		if (best == nullptr || entry.count > best->count)
			best = &entry;
	}
	// Five equal values against five zeros are not enough; six against five are. With all keys
	// zero there is no candidate at all.
	if (best == nullptr || best->count <= zeros)
		return false;
	common = best->value;
	return true;
}

void AppendLine(std::string& text, const std::string& line, const char* separator)
{
	if (!text.empty())
		text += separator;
	text += line;
}
}

CModifier::CModifier(const CModifier& other)
	: CPersistent(other)
	, m_Contributors(other.m_Contributors)
	, m_Icon(other.m_Icon)
	, m_Empty(other.m_Empty)
{
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		m_Values[key] = other.m_Values[key];
}

CModifier& CModifier::operator=(const CModifier& other)
{
	if (this != &other)
	{
		m_Contributors = other.m_Contributors;
		for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
			m_Values[key] = other.m_Values[key];
		m_Icon = other.m_Icon;
		m_Empty = other.m_Empty;
	}
	return *this;
}

void CModifier::WriteMembers(CScriptWriter&) const
{
}

void CModifier::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_ICON)
	{
		m_Icon = reader.GetValue().ToInt();
		return;
	}
	const int key = FindModifierKeyByToken(keyword);
	if (key >= 0)
	{
		ReadIntoKeys(reader, key, key);
		return;
	}
	if (keyword == KEYWORD_ATTACK)
	{
		// The value is added to every attack key on top of what it holds: 0.1 here and 0.05 under
		// one key's own keyword give that key 0.15.
		ReadIntoKeys(reader, MODIFIER_FIRST_ATTACK, MODIFIER_LAST_ATTACK);
		return;
	}
	if (keyword == KEYWORD_DEFENSE)
	{
		ReadIntoKeys(reader, MODIFIER_FIRST_DEFENSE, MODIFIER_LAST_DEFENSE);
		return;
	}
	CLog("modifier", __LINE__, LOG_ERROR) << "unknown modifier '" << reader.GetKey().text << "' in file "
										  << reader.GetFileName() << " : " << reader.GetLine() << std::endl;
	// A block under an unknown key is passed over whole, so that its statements are not taken as the modifier's own.
	reader.SkipValue();
}

void CModifier::ReadIntoKeys(CScriptReader& reader, int first, int last)
{
	// Set before the read, so the modifier counts as not empty even when the value cannot be read.
	m_Empty = false;
	CFixedPoint value;
	if (!reader.ReadFixedPoint(value))
		return;
	for (int key = first; key <= last; ++key)
		m_Values[key] += value;
}

std::string CModifier::GetName() const
{
	return std::string();
}

bool CModifier::IsOwnerBound() const
{
	return false;
}

void CModifier::WriteSummed(CScriptWriter& writer, CWrittenSumCache& cache) const
{
	// The cache is given the values as raw bytes, so equal values must have equal bytes, with no
	// padding between them.
	static_assert(std::has_unique_object_representations_v<CFixedPoint>);
	cache.Write(writer, std::as_bytes(std::span(m_Values)), [this](CScriptWriter& target) {
		target.WriteKey(SummedKeyword());
		target.BeginBlock(false);
		for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		{
			const CModifierKey* modifierKey = GetModifierKey(key);
			// Zeros can be left out because ReadSummed clears all values before it reads the
			// block.
			if (m_Values[key] != CFixedPoint() && modifierKey != nullptr)
				target.WriteFixedPoint(modifierKey->GetToken(), m_Values[key]);
		}
		target.EndBlock(false);
	});
}

void CModifier::RegisterSavedKeywords()
{
	RegisterDynamicKeyword(SUMMED_KEYWORD, true);
}

bool CModifier::ReadSummed(CScriptReader& reader, int keyword)
{
	// A save read before the key was registered lexes it as a plain word: it is known by its text.
	const int summed = FindKeyword(SUMMED_KEYWORD);
	// FindKeyword gives 0 for an unregistered word, which must not match a keyword of 0; the text
	// decides then.
	if ((summed == 0 || keyword != summed) && reader.GetKey().text != SUMMED_KEYWORD)
		return false;
	// A value that is not a block is skipped and the statement still counts as handled, with the
	// present values kept.
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return true;
	}
	// ReadMember adds to the values, so without this the saved sums would be added to the old
	// ones.
	Clear();
	reader.ReadObject(*this);
	return true;
}

void CModifier::Clear()
{
	for (CFixedPoint& value : m_Values)
		value = CFixedPoint();
	m_Contributors.ListClear();
}

void CModifier::Add(const CModifier& other)
{
	// Comes before the test below, so adding even an empty modifier marks this one as not empty.
	m_Empty = false;
	// Values set with SetValue alone are ignored here until MarkNotEmpty is called on their
	// modifier.
	if (other.m_Empty)
		return;
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		m_Values[key] += other.m_Values[key];
	// The address is stored, not a copy, so passing a temporary would leave a dangling entry.
	m_Contributors.PushBack(&other);
}

void CModifier::Subtract(const CModifier& other)
{
	// The other's present values are taken away, so it must not change between Add and Subtract:
	// added at 0.10 and raised to 0.15, it would leave -0.05 behind.
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		m_Values[key] -= other.m_Values[key];
	m_Contributors.RemoveValue(&other);
}

// The contributors keep their own values; GetKeyBreakdownText takes its scale as an argument
// instead.
void CModifier::Scale(CFixedPoint factor)
{
	for (CFixedPoint& value : m_Values)
		value = ScaleValue(value, factor);
}

void CModifier::CopyValues(const CModifier& other)
{
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		m_Values[key] = other.m_Values[key];
	m_Empty = other.m_Empty;
}

std::string CModifier::GetKeyValueText(int key, CFixedPoint scale, int decimals, const char* suffix, bool useKeyName) const
{
	const CModifierKey* record = GetModifierKey(key);
	if (record == nullptr)
		return std::string();
	// Without the key's name the label is this modifier's own, and a plain modifier, whose name is
	// empty, shows the number alone.
	std::string text = useKeyName ? record->GetName() : GetName();
	if (!text.empty())
		text += ": ";
	const CFixedPoint value = ScaleValue(m_Values[key], scale);
	text += FormatKeyValue(*record, value, decimals);
	if (IsManpowerKey(key))
		text += " (" + LocaliseKey("YEARLY") + ")";
	text += suffix != nullptr ? suffix : COLOUR_WHITE;
	return text;
}

std::string CModifier::GetDescription(int decimals, const char* lineSuffix, const char* separator) const
{
	if (lineSuffix == nullptr)
		lineSuffix = COLOUR_WHITE;
	if (separator == nullptr)
		separator = LINE_BREAK;
	std::string text;
	CFixedPoint commonAttack;
	const bool hasCommonAttack = FindCommonValue(m_Values, MODIFIER_FIRST_ATTACK, MODIFIER_LAST_ATTACK, commonAttack);
	if (hasCommonAttack)
		AppendLine(text, LocaliseKey("ATTACK_MODIFIER") + ": " + FormatSignedPercentColoured(commonAttack, decimals, true) + lineSuffix,
			separator);
	CFixedPoint commonDefense;
	const bool hasCommonDefense = FindCommonValue(m_Values, MODIFIER_FIRST_DEFENSE, MODIFIER_LAST_DEFENSE, commonDefense);
	if (hasCommonDefense)
		AppendLine(text, LocaliseKey("DEFENSE_MODIFIER") + ": " + FormatSignedPercentColoured(commonDefense, decimals, true) + lineSuffix,
			separator);
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
	{
		const CModifierKey* record = GetModifierKey(key);
		if (record == nullptr)
			continue;
		CFixedPoint value = m_Values[key];
		if (hasCommonAttack && record->IsAttackKey())
			value -= commonAttack;
		if (hasCommonDefense && record->IsDefenseKey())
			value -= commonDefense;
		// Tested after the common value is taken off. With six attack keys at 0.1, one at 0.3 and
		// four at 0, the summary line says 0.1, the six drop out, the one shows 0.2 and the four
		// show -0.1.
		if (value == CFixedPoint())
			continue;
		AppendLine(text, record->GetName() + ": " + FormatKeyValue(*record, value, decimals) + lineSuffix, separator);
	}
	return text;
}

std::string CModifier::GetKeyBreakdownText(int key, CFixedPoint scale, int decimals, int depth, bool useKeyName) const
{
	std::string text;
	if (GetModifierKey(key) == nullptr)
		return text;
	// A modifier without contributors, or one at the depth limit, answers with its own value.
	// Otherwise only the parts are shown, and a value set directly on the sum does not appear.
	if (m_Contributors.IsEmpty() || depth == 0)
	{
		if (m_Values[key] != CFixedPoint())
			text = GetKeyValueText(key, scale, decimals, nullptr, useKeyName);
		if (depth == 0)
			return text;
	}
	for (const CModifier* contributor : m_Contributors)
	{
		// Starting from -1 the depth never reaches 0, so the walk ends only at modifiers without
		// contributors; the lists must therefore form no cycle.
		const std::string piece = contributor->GetKeyBreakdownText(key, scale, decimals, depth - 1, useKeyName);
		if (piece.empty())
			continue;
		if (!text.empty() && text.back() != '\n')
			text += LINE_BREAK;
		// A piece of several lines carries the label on its first line only.
		text += GetOwnerLabel(*contributor);
		text += StringTrim(piece);
	}
	return text;
}

std::string CModifier::GetOwnerLabel(const CModifier& contributor)
{
	if (!contributor.IsOwnerBound())
		return std::string();
	const CProvinceModifier* province = dynamic_cast<const CProvinceModifier*>(&contributor);
	if (province == nullptr)
		return std::string();
	return province->GetOwnerName() + ": ";
}
