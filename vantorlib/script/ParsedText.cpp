/*
 * Splits a text into literal, word and variable elements with a state machine, and renders by
 * joining what the elements return. Parse runs the nested parser once over the bytes:
 * m_SegmentStart marks where the unfinished piece begins, and the marks decide which element the
 * piece becomes and move the start past themselves. Copying clones the elements, since each is
 * owned by one text.
 */
#include "script/ParsedText.h"

#include "script/TextAgreementReference.h"
#include "script/TextAttributedWord.h"
#include "script/TextFormattedVariable.h"
#include "script/TextLiteral.h"
#include "script/TextLog.h"
#include "script/TextVariableReference.h"

// Reads markup byte by byte: "$name$", "$name:format$", "$key#name$" and words marked
// with attributes between two 0x80 (or 0xBD) bytes; a backslash keeps the next byte plain.
class CParsedText::CParser
{
public:
	CParser(CParsedText& parsed, const std::string& text) : m_Parsed(parsed), m_Text(text) {}

	void Run()
	{
		for (m_Position = 0; m_Position < m_Text.size(); ++m_Position)
		{
			Step(m_Text[m_Position]);
		}
		Finish();
	}

private:
	enum EState
	{
		STATE_PLAIN,
		STATE_WORD,
		STATE_WORD_ATTRIBUTES,
		STATE_NAME,
		STATE_FORMAT,
	};

	static bool IsWordMark(char c) { return c == '\x80' || c == '\xBD'; }

	// The bytes from the segment's start up to, but without, the current one.
	std::string Segment() const { return m_Text.substr(m_SegmentStart, m_Position - m_SegmentStart); }
	void Restart() { m_SegmentStart = m_Position + 1; }
	void Add(std::unique_ptr<CTextElement> element) { m_Parsed.m_Elements.push_back(std::move(element)); }

	void AddLiteralSegment()
	{
		if (m_Position > m_SegmentStart)
		{
			Add(std::make_unique<CTextLiteral>(Segment()));
		}
	}

	void Step(char c)
	{
		switch (m_State)
		{
		case STATE_PLAIN: StepPlain(c); break;
		case STATE_WORD: StepWord(c); break;
		case STATE_WORD_ATTRIBUTES: StepWordAttributes(c); break;
		case STATE_NAME: StepName(c); break;
		case STATE_FORMAT: StepFormat(c); break;
		}
	}

	void StepPlain(char c)
	{
		if (c == '\\')
		{
			// Steps over the next byte, so a mark there opens nothing. The backslash itself stays
			// in the segment.
			++m_Position;
		}
		else if (IsWordMark(c))
		{
			AddLiteralSegment();
			Restart();
			m_State = STATE_WORD;
		}
		else if (c == '$')
		{
			AddLiteralSegment();
			Restart();
			m_State = STATE_NAME;
		}
	}

	void StepWord(char c)
	{
		if (IsWordMark(c))
		{
			if (m_Position > m_SegmentStart)
			{
				Add(std::make_unique<CTextAttributedWord>(Segment(), m_Attributes));
			}
			m_Attributes = CTextAttributes();
			Restart();
			m_State = STATE_PLAIN;
		}
		else if (c == '|')
		{
			// The word waits here while its attributes are read: in a word "gold|a|b", "a" is
			// applied at the second bar and "b" at the closing mark, which then adds the element.
			m_Word = Segment();
			Restart();
			m_State = STATE_WORD_ATTRIBUTES;
		}
	}

	void StepWordAttributes(char c)
	{
		if (c == '|')
		{
			if (m_Position > m_SegmentStart)
			{
				ApplyTextAttributeName(m_Attributes, Segment());
			}
			Restart();
		}
		else if (IsWordMark(c))
		{
			if (m_Position > m_SegmentStart)
			{
				ApplyTextAttributeName(m_Attributes, Segment());
				Add(std::make_unique<CTextAttributedWord>(m_Word, m_Attributes));
			}
			// Attributes start afresh, or the next word would inherit them.
			m_Attributes = CTextAttributes();
			Restart();
			m_State = STATE_PLAIN;
		}
	}

	void StepName(char c)
	{
		// Once "#" was seen a colon is part of the name: "$key#a:b$" gives the key "key" and the
		// name "a:b".
		if (c == ':' && !m_Agreement)
		{
			m_Name = Segment();
			Restart();
			m_State = STATE_FORMAT;
		}
		else if (c == '#')
		{
			m_Name = Segment();
			m_Agreement = true;
			Restart();
		}
		else if (c == '$')
		{
			CloseReference();
		}
	}

	void StepFormat(char c)
	{
		if (c == '#')
		{
			// The format read so far is dropped: "$key:format#name$" becomes an agreement
			// reference of "key" and "name".
			m_Agreement = true;
			Restart();
		}
		else if (c == '$' && m_Agreement)
		{
			CloseReference();
		}
		else if (c == '$')
		{
			if (m_Position > m_SegmentStart)
			{
				Add(MakeFormattedVariable(Segment(), m_Name));
			}
			Restart();
			m_State = STATE_PLAIN;
		}
	}

	// The closing "$" of a plain or an agreement reference.
	void CloseReference()
	{
		// An empty name adds nothing, so "$$" vanishes from the text.
		if (m_Position > m_SegmentStart)
		{
			if (m_Agreement)
			{
				Add(std::make_unique<CTextAgreementReference>(m_Parsed.m_Database, m_Name, Segment()));
			}
			else
			{
				Add(std::make_unique<CTextVariableReference>(Segment()));
			}
		}
		// Cleared even when no element was added, or the next plain reference would be taken for
		// an agreement.
		m_Agreement = false;
		Restart();
		m_State = STATE_PLAIN;
	}

	void Finish()
	{
		// A backslash as the last byte leaves the position one past the size, so it is set back
		// before the segment is cut.
		m_Position = m_Text.size();
		if (m_Position <= m_SegmentStart)
		{
			return;
		}
		const std::string segment = Segment();
		// An unclosed tag is kept as a literal without its opening mark: "ab $na" gives "ab " and
		// "na", and the error is logged as well.
		Add(std::make_unique<CTextLiteral>(segment));
		if (m_State != STATE_PLAIN)
		{
			LogText(LOG_VANTOR_ERROR, __LINE__, "TEXT ERROR: The tag for $" + segment + "  \n");
		}
	}

	CParsedText& m_Parsed;
	// Only a reference: the text must outlive the parser, which Parse ensures by finishing within
	// the call.
	const std::string& m_Text;
	size_t m_Position = 0;
	size_t m_SegmentStart = 0;
	EState m_State = STATE_PLAIN;
	std::string m_Name;
	std::string m_Word;
	CTextAttributes m_Attributes;
	bool m_Agreement = false;
};

CParsedText::CParsedText(const CParsedText& other) : m_Database(other.m_Database)
{
	for (const auto& element : other.m_Elements)
	{
		m_Elements.push_back(element->Clone());
	}
}

CParsedText& CParsedText::operator=(const CParsedText& other)
{
	if (this != &other)
	{
		// The clones are made before this object changes, so a failed copy leaves it as it was.
		CParsedText copy(other);
		*this = std::move(copy);
	}
	return *this;
}

CParsedText::~CParsedText() = default;

CParsedText CParsedText::Parse(CTextDatabase* database, const std::string& text)
{
	CParsedText parsed(database);
	CParser(parsed, text).Run();
	return parsed;
}

std::string CParsedText::Render(const TextVariableList& variables, const CTextAttributes& selector) const
{
	std::string text;
	for (const auto& element : m_Elements)
	{
		const std::string piece = element->Render(variables, selector);
		// A piece ends at its first zero byte; without one, find returns npos and the whole piece
		// is appended.
		text.append(piece, 0, piece.find('\0'));
	}
	return text;
}
