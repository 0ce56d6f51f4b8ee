#include "ScriptTestSupport.h"

#include "core/LogChannels.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptCharacters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
	struct SLexed
	{
		int type;
		std::string text;
		bool operator==(const SLexed&) const = default;
	};

	std::ostream& operator<<(std::ostream& out, const SLexed& token)
	{
		return out << token.type << " '" << token.text << "'";
	}

	std::vector<SLexed> Lex(const std::string& text)
	{
		auto lexer = TextLexerOver(text);
		std::vector<SLexed> tokens;
		while (lexer->Next())
			tokens.push_back({ lexer->GetToken().type, lexer->GetToken().text });
		return tokens;
	}
}

TEST(TextLexer, SplitsStatementsIntoTokens)
{
	const struct { const char* text; std::vector<SLexed> tokens; } cases[] = {
		{ "a=b", { { 15, "a" }, { 1, "=" }, { 15, "b" } } },
		{ "ab=abc", { { 15, "ab" }, { 1, "=" }, { 15, "abc" } } },
		{ "ab = abcdefgh", { { 15, "ab" }, { 1, "=" }, { 15, "abcdefgh" } } },
		{ "size = yes", { { KEYWORD_SIZE, "size" }, { 1, "=" }, { KEYWORD_YES, "yes" } } },
		{ "Size=No", { { KEYWORD_SIZE, "Size" }, { 1, "=" }, { KEYWORD_NO, "No" } } },
		{ "x = -5", { { KEYWORD_X, "x" }, { 1, "=" }, { 12, "-5" } } },
		{ "x = 1.5", { { KEYWORD_X, "x" }, { 1, "=" }, { 12, "1.5" } } },
		{ "x = .5", { { KEYWORD_X, "x" }, { 1, "=" }, { 12, ".5" } } },
		{ "date = 1444.11.11", { { KEYWORD_DATE, "date" }, { 1, "=" }, { 12, "1444.11.11" } } },
		{ "d=-1.1.1", { { 15, "d" }, { 1, "=" }, { 12, "-1.1.1" } } },
		{ "-abc 1e5 e5 3dposition", { { 12, "-abc" }, { 12, "1e5" }, { 15, "e5" }, { 12, "3dposition" } } },
		{ "a{b", { { 15, "a" }, { 3, "{" }, { 15, "b" } } },
		{ "f(a,b)}", { { 15, "f" }, { 5, "(" }, { 15, "a" }, { 8, "," }, { 15, "b" }, { 6, ")" }, { 4, "}" } } },
		{ "name = \"New York\"", { { KEYWORD_NAME, "name" }, { 1, "=" }, { 15, "New York" } } },
		{ "\"two\nlines\"x", { { 15, "two\nlines" }, { KEYWORD_X, "x" } } },
		{ "\"two\r\nlines\rx\r\r\n\"\r\n", { { 15, "two\nlines\rx\n" } } },
		{ "\"\"", { { 15, "" } } },
		{ "\"say \"\"hi\"\"\" \"\" \"b\"", { { 15, "say \"hi\"" }, { 15, "" }, { 15, "b" } } },
		{ "\"open", { { 15, "open" } } },
		{ "\"caf\xE9\xFF\"", { { 15, "caf\xE9\xFF" } } },
		{ "\xFF\xE9 = 1", { { 15, "\xFF\xE9" }, { 1, "=" }, { 12, "1" } } },
		{ "", {} },
		{ " \t\r\n\v\f", {} },
	};
	for (const auto& c : cases)
		EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

TEST(TextLexer, SkipsCommentsToTheEndOfTheLine)
{
	const struct { const char* text; std::vector<SLexed> tokens; } cases[] = {
		{ "# comment\nname", { { KEYWORD_NAME, "name" } } },
		{ "! comment = {\nname", { { KEYWORD_NAME, "name" } } },
		{ "; comment \"\nname", { { KEYWORD_NAME, "name" } } },
		{ "ab!c\nd", { { 15, "ab" }, { 15, "d" } } },
		{ "a=1 # last line", { { 15, "a" }, { 1, "=" }, { 12, "1" } } },
		{ "a\n#", { { 15, "a" } } },
	};
	for (const auto& c : cases)
		EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

TEST(TextLexer, PeekShowsTheComingTokenOnce)
{
	auto lexer = TextLexerOver("a b");
	EXPECT_TRUE(lexer->Peek());
	EXPECT_EQ(lexer->GetToken().text, "a");
	EXPECT_TRUE(lexer->Peek());
	EXPECT_TRUE(lexer->Next());
	EXPECT_EQ(lexer->GetToken().text, "a");
	EXPECT_TRUE(lexer->Next());
	EXPECT_EQ(lexer->GetToken().text, "b");
	EXPECT_FALSE(lexer->Peek());
	EXPECT_EQ(lexer->GetToken().type, TOKEN_END);
	EXPECT_FALSE(lexer->Next());
	EXPECT_FALSE(lexer->Next());
}

TEST(TextLexer, FollowsLineNumbers)
{
	auto lexer = TextLexerOver("a=b\n\nc={\n\"x\ny\"\n}\nd");
	std::vector<std::pair<std::string, int>> seen;
	while (lexer->Next())
		seen.emplace_back(lexer->GetToken().text, lexer->GetLine());
	const std::vector<std::pair<std::string, int>> expected = {
		{ "a", 1 }, { "=", 1 }, { "b", 1 }, { "c", 3 }, { "=", 3 }, { "{", 3 }, { "x\ny", 5 }, { "}", 6 }, { "d", 7 },
	};
	EXPECT_EQ(seen, expected);
}

TEST(TextLexer, EndsTheReadAtAnOverlongToken)
{
	CCapturedLog log;
	for (const std::string& text : { std::string(CToken::MAX_TEXT + 1, 'w'), "\"" + std::string(CToken::MAX_TEXT + 1, 'w') + "\" a" })
	{
		auto lexer = TextLexerOver("a " + text + " b");
		EXPECT_TRUE(lexer->Next());
		EXPECT_FALSE(lexer->Next());
		EXPECT_TRUE(lexer->IsStopped());
		EXPECT_FALSE(lexer->Next());
	}
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 2u);
	auto lexer = TextLexerOver(std::string(CToken::MAX_TEXT, 'w'));
	EXPECT_TRUE(lexer->Next());
	EXPECT_EQ(lexer->GetToken().text.size(), CToken::MAX_TEXT);
}

// The tokenizer remembers the words it looked up, but a word that becomes a keyword while it reads is one
// from then on.
TEST(TextLexer, SeesAWordThatBecomesAKeywordWhileItReads)
{
	auto lexer = TextLexerOver("bluewater bluewater");
	ASSERT_TRUE(lexer->Next());
	EXPECT_EQ(lexer->GetToken().type, TOKEN_STRING);
	const int keyword = RegisterDynamicKeyword("bluewater", false);
	ASSERT_TRUE(lexer->Next());
	EXPECT_EQ(lexer->GetToken().type, keyword);
	ResetKeywordRegistry();
}

namespace
{
	// Notes the line the reader stands at for every statement, nested blocks included.
	class CLineRecorder : public CPersistent
	{
	public:
		explicit CLineRecorder(std::vector<std::pair<std::string, int>>& lines)
			: m_Lines(lines)
		{
		}

		void ReadMember(CScriptReader& reader, int) override
		{
			m_Lines.emplace_back(reader.GetKey().text, reader.GetLine());
			if (reader.GetValueType() == TOKEN_OPEN_BRACE)
			{
				CLineRecorder child(m_Lines);
				reader.ReadObject(child);
			}
		}

	private:
		std::vector<std::pair<std::string, int>>& m_Lines;
	};
}

// Statements read where they lie pass comments, long indentation, carriage returns and quoted line ends;
// the lines are right whether they are asked for at every statement or only at the end.
TEST(TextLexer, FollowsLineNumbersThroughStatements)
{
	const std::string text = "a=1\n# comment = {\n" + std::string(40, ' ') + "b=2\r\nc=\"two\nlines\"\n\t\t\td={ x=1 }\n\n" +
		std::string(70, '\n') + "e=5";
	std::vector<std::pair<std::string, int>> lines;
	auto reader = ScriptReaderOver(text, false);
	CLineRecorder recorder(lines);
	recorder.Read(*reader);
	const std::vector<std::pair<std::string, int>> expected = {
		{ "a", 1 }, { "b", 3 }, { "c", 5 }, { "d", 6 }, { "x", 6 }, { "e", 78 },
	};
	EXPECT_EQ(lines, expected);
	EXPECT_EQ(reader->GetLine(), 78);

	auto quiet = ScriptReaderOver(text + "\n}\nf=1", false);
	std::vector<std::pair<std::string, int>> ignored;
	CLineRecorder nothing(ignored);
	EXPECT_EQ(quiet->ReadTopLevel(nothing), "test.txt:80: a closing brace that closes no block");
}

// Every keyword is told from the words that differ from it in one byte, the first time it is read and
// when it is remembered.
TEST(TextLexer, TellsKeywordsFromWordsOneByteApart)
{
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
	{
		const CToken keyword = GetStaticKeyword(i);
		const std::string& word = keyword.text;
		const bool plainWord = !word.empty() && !IsScriptDigit(word[0]) && word[0] != '-' &&
			std::none_of(word.begin(), word.end(), [](char c) { return IsScriptSpace(c) || IsScriptDelimiter(c); });
		if (!plainWord)
			continue;
		std::string text = word + " " + word;
		for (size_t at = 0; at < word.size(); ++at)
		{
			std::string changed = word;
			changed[at] = '~';
			text += " " + changed;
		}
		auto lexer = TextLexerOver(text);
		for (int pass = 0; pass < 2; ++pass)
		{
			ASSERT_TRUE(lexer->Next());
			EXPECT_EQ(lexer->GetToken().type, keyword.type) << word;
		}
		for (size_t at = 0; at < word.size(); ++at)
		{
			ASSERT_TRUE(lexer->Next());
			EXPECT_NE(lexer->GetToken().type, keyword.type) << lexer->GetToken().text;
		}
	}
}

namespace
{
	// What one step of a statement-by-statement read saw: enough to tell any two ways of reading apart.
	struct SStep
	{
		int read;
		int keyType;
		std::string key;
		bool equals;
		int valueType;
		std::string value;
		int currentType;
		uint32_t tokenNumber;
		int line;
		bool stopped;
		bool operator==(const SStep&) const = default;
	};

	std::ostream& operator<<(std::ostream& out, const SStep& step)
	{
		return out << "read " << step.read << " key " << step.keyType << " '" << step.key << "' equals " << step.equals << " value "
		           << step.valueType << " '" << step.value << "' current " << step.currentType << " token " << step.tokenNumber
		           << " line " << step.line << " stopped " << step.stopped;
	}

	SStep StepOf(CLexer& lexer, int read, const CLexer::SStatementView& statement)
	{
		return { read, statement.key.type, std::string(statement.key.text), statement.equals, statement.value.type,
			std::string(statement.value.text), lexer.GetToken().type, lexer.GetTokenNumber(), lexer.GetLine(), lexer.IsStopped() };
	}

	// Reads the text statement by statement, as a reader of blocks does: a block whose key starts with
	// "list" is read as a list of tokens. The reference way takes the general steps for each: the block
	// end apart, the statement apart and every list element as a token.
	std::vector<SStep> ReadSteps(const std::string& text, bool reference)
	{
		auto lexer = TextLexerOver(text);
		std::vector<SStep> steps;
		int inList = 0;
		for (int guard = 0; guard < 100000; ++guard)
		{
			CLexer::SStatementView statement;
			int read = 0;
			if (inList > 0)
			{
				CLexer::STokenView token;
				if (reference)
				{
					read = lexer->Next() ? CLexer::VIEW_READ : CLexer::VIEW_ENDED;
					token.type = read == CLexer::VIEW_READ ? lexer->GetToken().type : TOKEN_NONE;
					token.text = read == CLexer::VIEW_READ ? std::string_view(lexer->GetToken().text) : std::string_view();
				}
				else
				{
					read = lexer->ReadTokenView(token);
				}
				statement.value = token;
				steps.push_back(StepOf(*lexer, read, statement));
				// A list read marks the end of the input in the current token.
				if (read == CLexer::VIEW_ENDED)
					steps.back().currentType = TOKEN_END;
				if (read != CLexer::VIEW_READ)
					break;
				inList += token.type == TOKEN_OPEN_BRACE ? 1 : token.type == TOKEN_CLOSE_BRACE ? -1 : 0;
				continue;
			}
			// As a reader does, where the quick way is not taken.
			read = reference ? CLexer::VIEW_NOT_TAKEN : lexer->ReadBlockStatementView(statement);
			if (read == CLexer::VIEW_NOT_TAKEN)
				read = lexer->AtBlockEnd() ? CLexer::VIEW_BLOCK_END : lexer->ReadStatementView(statement);
			steps.push_back(StepOf(*lexer, read, statement));
			if (read == CLexer::VIEW_NOT_TAKEN)
			{
				// A pushed-back token is read as a token.
				if (!lexer->Next())
					break;
				steps.push_back({ -2, 0, "", false, lexer->GetToken().type, lexer->GetToken().text, 0, lexer->GetTokenNumber(), lexer->GetLine(), false });
				continue;
			}
			if (read == CLexer::VIEW_ENDED)
				break;
			if (read == CLexer::VIEW_BLOCK_END)
			{
				if (!lexer->Next())
					break;
				steps.push_back({ -1, 0, "", false, lexer->GetToken().type, lexer->GetToken().text, 0, lexer->GetTokenNumber(), lexer->GetLine(), false });
				continue;
			}
			if (statement.value.type == TOKEN_OPEN_BRACE && statement.key.text.substr(0, 4) == "list")
				inList = 1;
		}
		return steps;
	}
}

// The quick steps for the usual statements read exactly what the general steps read: the same tokens,
// numbers, lines and stops, near the end of the input too (every text is also read cut at each byte).
TEST(TextLexer, ReadsStatementsAsTheGeneralStepsDo)
{
	std::vector<std::string> texts = {
		"a=b\n",
		"\t\t\tname=\"Province 12\"\n\t\t\towner=\"ABC\"\n\t\t\tbase_tax=12.500\n\t\t\thre=yes\n",
		"key = value\nkey =value\nkey= value\nkey\t=\tvalue\r\nkey  =  value\n",
		"history=\n\t{\n\t\t1650.3.4=\n\t\t{\n\t\t\towner=\"XYZ\"\n\t\t}\n\t}\n}\nafter=1",
		"say=\"say \"\"hi\"\"\" next=\"two\nlines\" c=\"\" d=\"open",
		"a=} b={ } c={x=1} {unnamed=1} {} d",
		"a=# comment = 1\n5 b # c\n=6 c=#\n",
		"bare values here = 1 other",
		"list={ 1 2 3 }\nlist2={1.5 -2 \"x\" yes { } no}\nlists={\n\t\t\t1.000 2.000 3.000\n\t\t}\nz=1",
		"-5=3 .5=x 1e5=-1.1.1 \xFF\xE9=\xE9 a$b=c<d a%=&b",
		"this_is_a_key_longer_than_thirty_two_bytes=and_a_value_longer_than_thirty_two_bytes\nk=\"a quoted value longer than thirty-two bytes\"\n",
		"sixteen_byte_key=v\nfifteen_byte_ke=v\nk=value_of_sixteen\nk=\"quoted_of_sixteen\"\n",
		"estimated_monthly_income=23.456\ncountry_flag_12=1700.1.1\nflags={ a=1 }",
		"a=b}c=d",
		"k=a_value_that_runs_past_thirty_two_bytes_to_the_end",
		"k=\"a quoted value that runs past thirty-two bytes to the end\"",
		"a=(1,2) b=,",
		"\n\n\n\t\t\t\t\t\t\t\t\t\t\t\t\t\tdeep=1\n        spaced=2\n\t \t mixed=3\n",
	};
	// Many words, so that remembered words are pushed out of their places.
	std::string many;
	for (int i = 0; i < 700; ++i)
		many += "w" + std::to_string(i * 7919 % 1000) + "=v" + std::to_string(i) + (i % 3 ? "\n" : " ");
	texts.push_back(many + many);

	for (const std::string& text : texts)
	{
		// The tokenizer takes the quick steps for words it has seen: the text's words come first, in
		// statements of their own.
		std::string words;
		std::string word;
		for (char c : text + "\n")
		{
			if (!IsScriptSpace(c) && !IsScriptDelimiter(c))
				word += c;
			else if (!word.empty())
				words += word + "=" + word + "\n", word.clear();
		}
		const size_t step = text.size() > 200 ? 97 : 1;
		for (size_t length = 0; length <= text.size(); length += step)
		{
			const std::string cut = words + text.substr(0, length);
			ASSERT_EQ(ReadSteps(cut, false), ReadSteps(cut, true)) << '"' << cut << '"';
		}
		ASSERT_EQ(ReadSteps(words + text, false), ReadSteps(words + text, true)) << '"' << text << '"';
	}
}
