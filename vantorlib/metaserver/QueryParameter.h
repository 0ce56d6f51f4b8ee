// One value bound to a parameter of a lobby database statement: an integer, a real number or a text.
// Values are bound, never spliced into the statement's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CQueryParameter
{
public:
	// The letters of the statement catalogue: 'i' integer, 'r' real number, 't' text.
	enum EKind : char
	{
		INTEGER = 'i',
		REAL = 'r',
		TEXT = 't',
	};

	CQueryParameter(int32_t value) : m_Kind(INTEGER), m_Integer(value) {}
	CQueryParameter(uint32_t value) : m_Kind(INTEGER), m_Integer(value) {}
	CQueryParameter(int64_t value) : m_Kind(INTEGER), m_Integer(value) {}
	CQueryParameter(double value) : m_Kind(REAL), m_Real(value) {}
	CQueryParameter(std::string_view value) : m_Kind(TEXT), m_Text(value) {}
	CQueryParameter(const std::string& value) : m_Kind(TEXT), m_Text(value) {}
	CQueryParameter(const char* value) : m_Kind(TEXT), m_Text(value) {}

	EKind GetKind() const { return m_Kind; }
	int64_t GetInteger() const { return m_Integer; }
	double GetReal() const { return m_Real; }
	const std::string& GetText() const { return m_Text; }
	// The value as the database's text form takes it: decimal integers, the shortest text that reads
	// back as the same real number, the text itself.
	std::string ToText() const;

private:
	EKind m_Kind;
	int64_t m_Integer = 0;
	double m_Real = 0.0;
	std::string m_Text;
};

// The shortest decimal text that reads back as the same real number ("1000", "0.1", "1e+20").
std::string RealToText(double value);
