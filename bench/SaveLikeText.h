// A generated text in the shape of a saved game (dated counters, flags, province blocks with history,
// country blocks with ledgers and rulers), written twice from one sequence of statements: in the data
// language and as JSON, so that both readers get exactly the same content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The constructor builds both texts and the getters then hand them out. The Write methods express
// the content through Value, Begin, NumberList and End, which extend m_Script and m_Json together
// and so keep the two equal. Every Begin needs its End, as the pair keeps the indentation depth
// and the stack of comma flags. All random choices draw on one state, so adding or moving a draw
// shifts the ones after it.
class CSaveLikeText
{
public:
	// Generates statements until the data-language text is at least that many bytes long.
	explicit CSaveLikeText(size_t targetSize)
	{
		BeginTopLevel();
		WriteHeader();
		// Provinces fill the text up to three quarters of the target, header included, and
		// countries the rest. Only the data-language text is measured, and only between blocks, so
		// the last block can run over: for 20,971,520 bytes the provinces stop once 15,728,640 is
		// reached.
		for (int province = 1; m_Script.size() < targetSize * 3 / 4; ++province)
			WriteProvince(province);
		for (int country = 0; m_Script.size() < targetSize; ++country)
			WriteCountry(country);
		EndTopLevel();
	}

	const std::string& GetScript() const { return m_Script; }
	const std::string& GetJson() const { return m_Json; }
	// Values and blocks: what either reader turns into objects.
	size_t GetStatementCount() const { return m_Statements; }

private:
	enum EValueKind
	{
		// Bare in the data language but quoted in JSON, which has no bare words of this kind:
		// hre=yes becomes "hre":"yes".
		WORD,
		QUOTED,
		NUMBER,
	};

	// A fixed pseudo-random sequence, so every run reads the same text.
	uint32_t Next(uint32_t range)
	{
		m_State = m_State * 1664525u + 1013904223u;
		// The low bits of such a generator repeat after short periods, so the lowest eight are
		// dropped. The range must not be zero.
		return (m_State >> 8) % range;
	}

	std::string Tag()
	{
		std::string tag;
		for (int i = 0; i < 3; ++i)
			tag += static_cast<char>('A' + Next(26));
		return tag;
	}

	std::string Decimal(uint32_t range)
	{
		// Zeros pad the fraction to three digits: a whole part of 12 and a draw of 7 give 12.007,
		// where plain joining would give 12.7.
		std::string fraction = std::to_string(Next(1000));
		return std::to_string(Next(range)) + "." + std::string(3 - fraction.size(), '0') + fraction;
	}

	std::string Date(int fromYear)
	{
		// Days stop at 28, so every month can hold them. From 1650 the years run to 1749.
		return std::to_string(fromYear + static_cast<int>(Next(100))) + "." + std::to_string(1 + Next(12)) + "." +
		       std::to_string(1 + Next(28));
	}

	void Indent()
	{
		m_Script.append(m_Depth, '\t');
	}

	// The separator before a JSON member of the open object.
	void JsonMember(std::string_view key)
	{
		if (!m_First.back())
			m_Json += ',';
		m_First.back() = false;
		m_Json += '"';
		m_Json.append(key);
		m_Json += "\":";
	}

	// Only JSON needs an outer object; the data language has its statements bare at the top, so
	// m_Depth stays 0.
	void BeginTopLevel()
	{
		m_Json += '{';
		m_First.push_back(true);
	}

	void EndTopLevel()
	{
		m_Json += "}\n";
		m_First.pop_back();
	}

	// Key and text are written without escaping, so neither may hold a quote or a backslash.
	void Value(std::string_view key, std::string_view text, EValueKind kind)
	{
		++m_Statements;
		Indent();
		m_Script.append(key);
		m_Script += '=';
		if (kind == QUOTED)
			m_Script.append("\"").append(text).append("\"");
		else
			m_Script.append(text);
		m_Script += '\n';
		JsonMember(key);
		if (kind == NUMBER)
			m_Json.append(text);
		else
			m_Json.append("\"").append(text).append("\"");
	}

	void Begin(std::string_view key)
	{
		++m_Statements;
		Indent();
		m_Script.append(key).append("=\n");
		Indent();
		m_Script += "{\n";
		++m_Depth;
		// This reads and clears the parent's comma flag, so it must come before the new object's
		// flag is pushed.
		JsonMember(key);
		m_Json += '{';
		m_First.push_back(true);
	}

	void End()
	{
		--m_Depth;
		Indent();
		m_Script += "}\n";
		m_Json += '}';
		m_First.pop_back();
	}

	void NumberList(std::string_view key, const std::vector<std::string>& numbers)
	{
		++m_Statements;
		// The list counts as one statement and each number as another: 24 numbers add 25.
		m_Statements += numbers.size();
		Indent();
		m_Script.append(key).append("=\n");
		Indent();
		m_Script += "{\n";
		Indent();
		JsonMember(key);
		m_Json += '[';
		for (size_t i = 0; i < numbers.size(); ++i)
		{
			m_Script.append(numbers[i]).append(" ");
			if (i > 0)
				m_Json += ',';
			m_Json.append(numbers[i]);
		}
		m_Script += "\n";
		Indent();
		m_Script += "}\n";
		m_Json += ']';
	}

	void WriteHeader()
	{
		Value("date", "1705.3.12.7", QUOTED);
		Value("player", "FRA", QUOTED);
		Value("monarch", "1234", NUMBER);
		Begin("flags");
		for (int i = 0; i < 20; ++i)
			Value("flag_" + std::to_string(i), Date(1700), WORD);
		End();
		Begin("gameplaysettings");
		NumberList("setgameplayoptions", {"2", "0"});
		End();
		Value("start_date", "1700.1.1", QUOTED);
		Value("seed", "1699999999", NUMBER);
		Value("count", "123456", NUMBER);
	}

	void WriteProvince(int id)
	{
		static const char* const cultures[] = {"meridian", "brennish", "valdorian", "ostmarker", "sarrantine", "kessalian"};
		const std::string owner = Tag();
		Begin(std::to_string(id));
		Value("name", "Province " + std::to_string(id), QUOTED);
		Value("owner", owner, QUOTED);
		Value("controller", owner, QUOTED);
		// The count is drawn once in the initialiser; in the condition it would be drawn again on
		// every pass.
		for (uint32_t i = 0, cores = 1 + Next(3); i < cores; ++i)
			Value("core", Tag(), QUOTED);
		Value("culture", cultures[Next(6)], WORD);
		Value("base_tax", Decimal(20), NUMBER);
		Value("manpower", Decimal(10), NUMBER);
		Value("citysize", Decimal(60000), NUMBER);
		Value("revolt_risk", Decimal(10), NUMBER);
		Value("hre", Next(2) ? "yes" : "no", WORD);
		Begin("history");
		for (uint32_t i = 0, events = 1 + Next(4); i < events; ++i)
		{
			// Two events can draw the same date, and the JSON object then has that key twice, as
			// happens with repeated cores. RapidJSON's DOM keeps both members.
			Begin(Date(1650));
			const std::string newOwner = Tag();
			Value("owner", newOwner, QUOTED);
			Value("controller", newOwner, QUOTED);
			End();
		}
		End();
		End();
	}

	void WriteCountry(int index)
	{
		Begin(Tag());
		Begin("flags");
		for (uint32_t i = 0, flags = Next(6); i < flags; ++i)
			Value("country_flag_" + std::to_string(Next(40)), Date(1700), WORD);
		End();
		Value("capital", std::to_string(1 + Next(2000)), NUMBER);
		Value("precise_prestige", Decimal(100), NUMBER);
		Value("treasury", Decimal(5000), NUMBER);
		Value("estimated_monthly_income", Decimal(50), NUMBER);
		Value("war_exhaustion", Decimal(10), NUMBER);
		Begin("ledger");
		for (const char* series : {"income", "expense", "manpower", "prestige"})
		{
			std::vector<std::string> numbers;
			for (int i = 0; i < 24; ++i)
				numbers.push_back(Decimal(300));
			NumberList(series, numbers);
		}
		End();
		Value("government", index % 3 ? "feudal_monarchy" : "merchant_republic", WORD);
		Value("diplomats", Decimal(5), NUMBER);
		Value("manpower", Decimal(80), NUMBER);
		Begin("monarch");
		Value("name", "Ruler " + std::to_string(index), QUOTED);
		Value("DIP", std::to_string(Next(9)), NUMBER);
		Value("ADM", std::to_string(Next(9)), NUMBER);
		Value("MIL", std::to_string(Next(9)), NUMBER);
		Begin("id");
		Value("id", std::to_string(index + 1), NUMBER);
		Value("type", "37", NUMBER);
		End();
		Value("birth_date", Date(1650), QUOTED);
		End();
		End();
	}

	std::string m_Script;
	std::string m_Json;
	// One flag for each open JSON object, innermost last; true until its first member is written,
	// which is the one that takes no comma.
	std::vector<bool> m_First;
	int m_Depth = 0;
	size_t m_Statements = 0;
	uint32_t m_State = 2024;
};
