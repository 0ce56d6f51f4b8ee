/*
 * Reads an effect file from top to bottom as a recursive descent parser. Peek and Advance work a
 * cursor of line and column over the source, Next cuts tokens from it, and the section methods add
 * what they read to the description. GLSL blocks bypass the tokens: ParseCode copies their
 * characters. The methods share the cursor and m_Error; the first failure is recorded there, and
 * false travels up to Parse, which stops reading.
 */
#include "graphics/EffectParser.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "graphics/EffectSource.h"

namespace
{
	// The kinds of value a render or sampler state takes.
	enum EEffectValueKind
	{
		VALUE_BOOL,
		// No entry of EFFECT_VALUE_NAMES has this kind, so its states take numbers only.
		VALUE_NUMBER,
		VALUE_BLEND,
		VALUE_BLENDOP,
		VALUE_COMPARE,
		VALUE_CULL,
		VALUE_FILL,
		VALUE_ADDRESS,
		VALUE_FILTER,
	};

	struct SEffectNamedValue
	{
		const char* name;
		uint32_t value;
		int kind;
	};

	// The kind is part of the key, since names repeat: None is a cull mode and a filter, Point a
	// fill mode and a filter. Within one kind a name must be unique, as the first match wins.
	const SEffectNamedValue EFFECT_VALUE_NAMES[] = {{"Zero", BLEND_ZERO, VALUE_BLEND}, {"One", BLEND_ONE, VALUE_BLEND},
		{"SrcColor", BLEND_SRCCOLOR, VALUE_BLEND}, {"InvSrcColor", BLEND_INVSRCCOLOR, VALUE_BLEND}, {"SrcAlpha", BLEND_SRCALPHA, VALUE_BLEND},
		{"InvSrcAlpha", BLEND_INVSRCALPHA, VALUE_BLEND}, {"DestAlpha", BLEND_DESTALPHA, VALUE_BLEND},
		{"InvDestAlpha", BLEND_INVDESTALPHA, VALUE_BLEND}, {"DestColor", BLEND_DESTCOLOR, VALUE_BLEND},
		{"InvDestColor", BLEND_INVDESTCOLOR, VALUE_BLEND}, {"Add", BLENDOP_ADD, VALUE_BLENDOP}, {"Subtract", BLENDOP_SUBTRACT, VALUE_BLENDOP},
		{"RevSubtract", BLENDOP_REVSUBTRACT, VALUE_BLENDOP}, {"Min", BLENDOP_MIN, VALUE_BLENDOP}, {"Max", BLENDOP_MAX, VALUE_BLENDOP},
		{"Never", CMP_NEVER, VALUE_COMPARE}, {"Less", CMP_LESS, VALUE_COMPARE}, {"Equal", CMP_EQUAL, VALUE_COMPARE},
		{"LessEqual", CMP_LESSEQUAL, VALUE_COMPARE}, {"Greater", CMP_GREATER, VALUE_COMPARE}, {"NotEqual", CMP_NOTEQUAL, VALUE_COMPARE},
		{"GreaterEqual", CMP_GREATEREQUAL, VALUE_COMPARE}, {"Always", CMP_ALWAYS, VALUE_COMPARE}, {"None", CULL_NONE, VALUE_CULL},
		{"CW", CULL_CW, VALUE_CULL}, {"CCW", CULL_CCW, VALUE_CULL}, {"Point", FILL_POINT, VALUE_FILL}, {"Wireframe", FILL_WIREFRAME, VALUE_FILL},
		{"Solid", FILL_SOLID, VALUE_FILL}, {"Wrap", TADDRESS_WRAP, VALUE_ADDRESS}, {"Mirror", TADDRESS_MIRROR, VALUE_ADDRESS},
		{"Clamp", TADDRESS_CLAMP, VALUE_ADDRESS}, {"Border", TADDRESS_BORDER, VALUE_ADDRESS}, {"None", TEXF_NONE, VALUE_FILTER},
		{"Point", TEXF_POINT, VALUE_FILTER}, {"Linear", TEXF_LINEAR, VALUE_FILTER}, {"Anisotropic", TEXF_ANISOTROPIC, VALUE_FILTER},
		{"true", 1, VALUE_BOOL}, {"false", 0, VALUE_BOOL}};

	struct SEffectStateName
	{
		const char* name;
		uint32_t state;
		int kind;
	};

	const SEffectStateName EFFECT_RENDER_STATES[] = {{"AlphaBlendEnable", RS_ALPHABLENDENABLE, VALUE_BOOL},
		{"SrcBlend", RS_SRCBLEND, VALUE_BLEND}, {"DestBlend", RS_DESTBLEND, VALUE_BLEND}, {"BlendOp", RS_BLENDOP, VALUE_BLENDOP},
		{"ZEnable", RS_ZENABLE, VALUE_BOOL}, {"ZWriteEnable", RS_ZWRITEENABLE, VALUE_BOOL}, {"ZFunc", RS_ZFUNC, VALUE_COMPARE},
		{"CullMode", RS_CULLMODE, VALUE_CULL}, {"FillMode", RS_FILLMODE, VALUE_FILL}, {"ColorWriteEnable", RS_COLORWRITEENABLE, VALUE_NUMBER},
		{"ScissorTestEnable", RS_SCISSORTESTENABLE, VALUE_BOOL}};

	const SEffectStateName EFFECT_SAMPLER_STATES[] = {{"AddressU", SAMP_ADDRESSU, VALUE_ADDRESS}, {"AddressV", SAMP_ADDRESSV, VALUE_ADDRESS},
		{"AddressW", SAMP_ADDRESSW, VALUE_ADDRESS}, {"BorderColor", SAMP_BORDERCOLOR, VALUE_NUMBER}, {"MagFilter", SAMP_MAGFILTER, VALUE_FILTER},
		{"MinFilter", SAMP_MINFILTER, VALUE_FILTER}, {"MipFilter", SAMP_MIPFILTER, VALUE_FILTER},
		{"MaxAnisotropy", SAMP_MAXANISOTROPY, VALUE_NUMBER}};

	const char* const EFFECT_QUALIFIERS[] = {"flat", "smooth", "noperspective", "centroid"};

	// The error text in ParseParameter spells this limit out, so both change together.
	constexpr uint32_t MAX_EFFECT_ARRAY = 1024;

	// Takes the table by reference so that its length comes from the type. The entry returned lies
	// in a constant table and stays valid; null means an unknown name.
	template <size_t N>
	const SEffectStateName* FindEffectState(const SEffectStateName (&table)[N], const std::string& name)
	{
		for (const SEffectStateName& entry : table)
			if (strcasecmp(entry.name, name.c_str()) == 0)
				return &entry;
		return nullptr;
	}

	bool IsEffectWordStart(char c)
	{
		return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
	}

	bool IsEffectWordChar(char c)
	{
		return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
	}

	bool IsEffectDigit(char c)
	{
		return std::isdigit(static_cast<unsigned char>(c)) != 0;
	}

	// A number as effect files write it: decimal, with an optional exponent and "f", or hexadecimal.
	bool ParseEffectNumber(std::string text, double& value)
	{
		char* end = nullptr;
		// Hexadecimal goes first, because the last F of 0xFF is a digit and not a suffix. At most
		// 10 characters, 0x and 8 digits, keep the value within 32 bits.
		if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
		{
			value = static_cast<double>(std::strtoul(text.c_str() + 2, &end, 16));
			return *end == '\0' && text.size() <= 10;
		}
		if (!text.empty() && (text.back() == 'f' || text.back() == 'F'))
			text.pop_back();
		value = std::strtod(text.c_str(), &end);
		// The whole text must have been read: 1.5f loses its f and gives 1.5, while 1.2.3 stops at
		// the second point and fails.
		return !text.empty() && *end == '\0';
	}

	bool IsReservedEffectName(const std::string& name)
	{
		return name.rfind("gl_", 0) == 0 || name.rfind("vantor_", 0) == 0;
	}
}

char CEffectParser::Peek(size_t ahead) const
{
	size_t line = m_Line;
	size_t column = m_Column + ahead;
	const std::vector<CEffectSource::SLine>& lines = m_Source.GetLines();
	// A line counts as its length plus one for the line end. In the line ab, a cursor at column 1
	// and ahead 2 give column 3, past the end at 2; taking off 3 leaves column 0 of the next line.
	while (line < lines.size() && column > lines[line].text.size())
	{
		column -= lines[line].text.size() + 1;
		++line;
	}
	if (line >= lines.size())
		return '\0';
	return column == lines[line].text.size() ? '\n' : lines[line].text[column];
}

void CEffectParser::Advance()
{
	const std::vector<CEffectSource::SLine>& lines = m_Source.GetLines();
	if (m_Line >= lines.size())
		return;
	if (m_Column >= lines[m_Line].text.size())
	{
		++m_Line;
		m_Column = 0;
	}
	else
		++m_Column;
}

bool CEffectParser::SkipSpace()
{
	for (;;)
	{
		const char c = Peek();
		if (c == '\n' || std::isspace(static_cast<unsigned char>(c)) != 0)
			Advance();
		else if (c == '/' && Peek(1) == '/')
			m_Column = m_Source.GetLines()[m_Line].text.size();
		else if (c == '/' && Peek(1) == '*')
		{
			// The line is kept for the error, as the search may run to the end of the source. Both
			// opening characters are passed before it starts, or the opening star with a slash
			// right behind it would close the comment.
			const size_t start = m_Line;
			Advance();
			Advance();
			while (Peek() != '\0' && !(Peek() == '*' && Peek(1) == '/'))
				Advance();
			if (Peek() == '\0')
				return Fail(start, "the comment begun here is not closed");
			Advance();
			Advance();
		}
		else
			return true;
	}
}

CEffectParser::SToken CEffectParser::Next()
{
	SToken token;
	// An unclosed comment gives an end token, with the reason already in m_Error.
	if (!SkipSpace())
		return token;
	token.line = m_Line;
	const char c = Peek();
	if (c == '\0')
		return token;
	// A minus or a point starts a number only before a digit or a point, so -1, .5 and -.5 are one
	// token each. Otherwise they are symbols.
	const bool number = IsEffectDigit(c) || ((c == '-' || c == '.') && (IsEffectDigit(Peek(1)) || Peek(1) == '.'));
	if (IsEffectWordStart(c) || number)
	{
		token.kind = number ? SToken::TOKEN_NUMBER : SToken::TOKEN_WORD;
		do
		{
			const char previous = token.text.empty() ? '\0' : token.text.back();
			const char next = Peek();
			const bool sign = number && (next == '+' || next == '-') && (previous == 'e' || previous == 'E') && token.text.find('x') == std::string::npos;
			// A minus passes as the first character or after an exponent's e, as in 1e-5. Letters
			// stay in a number, so 1.0f and 0x1F come out whole, and 12abc is refused later by
			// ParseEffectNumber.
			if (!(IsEffectWordChar(next) || (number && next == '.') || sign || (token.text.empty() && next == '-')))
				break;
			token.text += next;
			Advance();
		} while (true);
		return token;
	}
	token.kind = SToken::TOKEN_SYMBOL;
	token.text = c;
	Advance();
	return token;
}

CEffectParser::SToken CEffectParser::PeekToken()
{
	const size_t line = m_Line;
	const size_t column = m_Column;
	SToken token = Next();
	m_Line = line;
	m_Column = column;
	return token;
}

bool CEffectParser::Fail(size_t line, const std::string& what)
{
	// A caller that fails because an inner step failed must not overwrite the cause, so the first
	// error stays. The answer is always false, so that callers can return the call directly.
	if (m_Error.empty())
		m_Error = m_Source.Where(line) + ": error: " + what;
	return false;
}

bool CEffectParser::Expect(const char* symbol)
{
	const SToken token = Next();
	if (token.kind == SToken::TOKEN_SYMBOL && token.text == symbol)
		return true;
	return Fail(token.line, std::string("\"") + symbol + "\" expected, not " + (token.kind == SToken::TOKEN_END ? "the end" : "\"" + token.text + "\""));
}

bool CEffectParser::ExpectWord(SToken& word, const char* what)
{
	word = Next();
	if (word.kind == SToken::TOKEN_WORD)
		return true;
	return Fail(word.line, std::string(what) + " expected, not " + (word.kind == SToken::TOKEN_END ? "the end" : "\"" + word.text + "\""));
}

bool CEffectParser::ReadNumber(double& value)
{
	const SToken token = Next();
	if (token.kind == SToken::TOKEN_NUMBER && ParseEffectNumber(token.text, value))
		return true;
	return Fail(token.line, "a number expected, not \"" + token.text + "\"");
}

bool CEffectParser::Parse(SEffectDescription& description, std::string& error)
{
	m_Line = 0;
	m_Column = 0;
	m_Error.clear();
	bool ok = true;
	while (ok && PeekToken().kind != SToken::TOKEN_END)
		ok = ParseSection(description);
	// The loop also ends with ok still true when PeekToken meets an unclosed comment, which looks
	// like the end: PeekToken restores the cursor but not m_Error. That string tells the two
	// apart, here and in the result.
	if (ok && m_Error.empty() && description.techniques.empty())
		Fail(m_Source.GetLines().size(), "the effect has no technique");
	error = m_Error;
	return m_Error.empty();
}

// Section names are matched with case. A section may come more than once: two common blocks, for
// example, are joined in file order.
bool CEffectParser::ParseSection(SEffectDescription& description)
{
	SToken word;
	if (!ExpectWord(word, "a section (parameters, varyings, common, vertex, fragment or technique)"))
		return false;
	if (word.text == "parameters")
		return ParseParameters(description);
	if (word.text == "varyings")
		return ParseVaryings(description.varyings);
	if (word.text == "common")
		return ParseCode(description.common);
	if (word.text == "vertex")
		return ParseCode(description.vertex);
	if (word.text == "fragment")
		return ParseCode(description.fragment);
	if (word.text == "technique")
		return ParseTechnique(description.techniques);
	return Fail(word.line, "unknown section \"" + word.text + "\"");
}

bool CEffectParser::ParseParameters(SEffectDescription& description)
{
	if (!Expect("{"))
		return false;
	for (;;)
	{
		SToken token = Next();
		if (token.kind == SToken::TOKEN_SYMBOL && token.text == "}")
			return true;
		if (token.kind != SToken::TOKEN_WORD)
			return Fail(token.line, "a parameter expected, not " + (token.kind == SToken::TOKEN_END ? std::string("the end") : "\"" + token.text + "\""));
		if (!ParseParameter(token, description))
			return false;
	}
}

bool CEffectParser::ParseParameter(SToken first, SEffectDescription& description)
{
	std::vector<SEffectParameter>& parameters = description.parameters;
	// Added before anything is checked; a refused parameter ends the parse, so on success position
	// i here belongs to parameters[i].
	description.parameterLines.push_back(first.line);
	SEffectParameter parameter;
	if (first.text == "shared")
	{
		parameter.shared = true;
		if (!ExpectWord(first, "a type"))
			return false;
	}
	if (!FindEffectType(first.text, parameter.type))
		return Fail(first.line, "unknown parameter type \"" + first.text + "\"");
	SToken name;
	if (!ExpectWord(name, "a parameter name"))
		return false;
	parameter.name = name.text;
	if (IsReservedEffectName(name.text))
		return Fail(name.line, "the names gl_ and vantor_ begin are the engine's: \"" + name.text + "\"");
	if (std::any_of(parameters.begin(), parameters.end(), [&](const SEffectParameter& other) { return other.name == name.text; }))
		return Fail(name.line, "the parameter \"" + name.text + "\" is declared twice");
	SToken next = Next();
	if (next.kind == SToken::TOKEN_SYMBOL && next.text == "[")
	{
		double count = 0.0;
		if (!ReadNumber(count) || !Expect("]"))
			return false;
		// The range is tested first, so that the cast after it fits in 32 bits. The cast drops a
		// fraction: 2.5 becomes 2, which differs, and is refused, while 40 passes.
		if (count < 1.0 || count > MAX_EFFECT_ARRAY || count != static_cast<double>(static_cast<uint32_t>(count)) || IsEffectTextureType(parameter.type))
			return Fail(name.line, "\"" + name.text + "\" cannot be an array of that size (1 to 1024 values, no textures)");
		parameter.count = static_cast<uint32_t>(count);
		next = Next();
	}
	if (next.kind == SToken::TOKEN_SYMBOL && next.text == "=" && !IsEffectTextureType(parameter.type))
	{
		if (!ParseDefaults(parameter, name.line))
			return false;
		next = Next();
	}
	else if (next.kind == SToken::TOKEN_SYMBOL && next.text == "{" && IsEffectTextureType(parameter.type))
	{
		if (!ParseSamplerStates(parameter))
			return false;
		parameters.push_back(std::move(parameter));
		if (PeekToken().text == ";")
			Next();
		return true;
	}
	if (!(next.kind == SToken::TOKEN_SYMBOL && next.text == ";"))
		return Fail(next.line, "\";\" expected after the parameter \"" + name.text + "\"");
	parameters.push_back(std::move(parameter));
	return true;
}

bool CEffectParser::ParseDefaults(SEffectParameter& parameter, size_t line)
{
	SToken token = PeekToken();
	if (token.kind == SToken::TOKEN_WORD && (token.text == "true" || token.text == "false"))
	{
		Next();
		parameter.defaults.push_back(token.text == "true" ? 1.0f : 0.0f);
		return true;
	}
	if (token.kind == SToken::TOKEN_NUMBER)
	{
		double value = 0.0;
		ReadNumber(value);
		// One number fills all components: a vec4 array of 2 gets 4 times 2, that is 8 values.
		parameter.defaults.assign(static_cast<size_t>(GetEffectTypeComponents(parameter.type)) * parameter.count, static_cast<float>(value));
		// The answer of ReadNumber is not looked at, but its failure is in m_Error, so a token
		// such as 1.2.3 ends here as false.
		return m_Error.empty();
	}
	// The word before the bracket is not compared with the type; the count of numbers decides
	// below. The list is flat, without inner constructors, and neither an empty list nor a comma
	// before the closing sign is accepted.
	const bool constructor = token.kind == SToken::TOKEN_WORD;
	if (constructor)
		Next();
	if (!Expect(constructor ? "(" : "{"))
		return false;
	const char* close = constructor ? ")" : "}";
	for (;;)
	{
		double value = 0.0;
		if (!ReadNumber(value))
			return false;
		parameter.defaults.push_back(static_cast<float>(value));
		token = Next();
		if (token.text == close)
			break;
		if (token.text != ",")
			return Fail(token.line, std::string("\",\" or \"") + close + "\" expected in the value of \"" + parameter.name + "\"");
	}
	const size_t size = static_cast<size_t>(GetEffectTypeComponents(parameter.type)) * parameter.count;
	if (parameter.defaults.size() != size)
		return Fail(line, "\"" + parameter.name + "\" takes " + std::to_string(size) + " numbers, not " + std::to_string(parameter.defaults.size()));
	return true;
}

bool CEffectParser::ParseSamplerStates(SEffectParameter& parameter)
{
	for (;;)
	{
		SToken key = Next();
		if (key.kind == SToken::TOKEN_SYMBOL && key.text == "}")
			return true;
		const SEffectStateName* state = key.kind == SToken::TOKEN_WORD ? FindEffectState(EFFECT_SAMPLER_STATES, key.text) : nullptr;
		if (state == nullptr)
			return Fail(key.line, "unknown sampler state \"" + key.text + "\"");
		// ParseStateValue writes pairs for render states, so sampler states use it with RS_COUNT
		// as a filler and keep only the value. The list is new for each state, so its first entry
		// is this one.
		std::vector<std::pair<ERenderState, uint32_t>> values;
		if (!ParseStateValue(key, RS_COUNT, state->kind, values))
			return false;
		parameter.samplerStates.emplace_back(static_cast<ESamplerState>(state->state), values.front().second);
	}
}

bool CEffectParser::ParseStateValue(const SToken& key, ERenderState state, int kind, std::vector<std::pair<ERenderState, uint32_t>>& states)
{
	if (!Expect("="))
		return false;
	const SToken value = Next();
	uint32_t number = 0;
	double parsed = 0.0;
	// The kind picks between equal names: Point for MinFilter passes over the fill mode entry,
	// whose kind differs, and gives TEXF_POINT.
	const auto named = std::find_if(std::begin(EFFECT_VALUE_NAMES), std::end(EFFECT_VALUE_NAMES),
		[&](const SEffectNamedValue& entry) { return entry.kind == kind && strcasecmp(entry.name, value.text.c_str()) == 0; });
	// A number is taken for any kind as it stands, if it fits in 32 bits: 0xFFFFFFFF is 4294967295
	// and just passes. The range test has to come before the cast, which is undefined for values
	// outside.
	if (value.kind == SToken::TOKEN_WORD && named != std::end(EFFECT_VALUE_NAMES))
		number = named->value;
	else if (value.kind == SToken::TOKEN_NUMBER && ParseEffectNumber(value.text, parsed) && parsed >= 0.0 && parsed <= 4294967295.0)
		number = static_cast<uint32_t>(parsed);
	else
		return Fail(value.line, "\"" + value.text + "\" is no value of " + key.text);
	states.emplace_back(state, number);
	return Expect(";");
}

bool CEffectParser::ParseVaryings(std::vector<SEffectVarying>& varyings)
{
	if (!Expect("{"))
		return false;
	for (;;)
	{
		SToken token = Next();
		if (token.kind == SToken::TOKEN_SYMBOL && token.text == "}")
			return true;
		SEffectVarying varying;
		varying.line = token.line;
		// Qualifiers are matched with case, and each gets a blank after it, so the text can go
		// straight before the declaration. The first word that is none of them is the type, which
		// is copied unchecked.
		while (token.kind == SToken::TOKEN_WORD
			&& std::find(std::begin(EFFECT_QUALIFIERS), std::end(EFFECT_QUALIFIERS), token.text) != std::end(EFFECT_QUALIFIERS))
		{
			varying.qualifiers += token.text + " ";
			token = Next();
		}
		SToken name;
		if (token.kind != SToken::TOKEN_WORD)
			return Fail(token.line, "a varying's type expected, not \"" + token.text + "\"");
		if (!ExpectWord(name, "a varying's name"))
			return false;
		varying.declaration = token.text + " " + name.text;
		SToken next = Next();
		if (next.text == "[")
		{
			double count = 0.0;
			if (!ReadNumber(count) || !Expect("]"))
				return false;
			varying.declaration += '[';
			varying.declaration += std::to_string(static_cast<int>(count));
			varying.declaration += ']';
			next = Next();
		}
		if (next.text != ";")
			return Fail(next.line, "\";\" expected after the varying \"" + name.text + "\"");
		varyings.push_back(std::move(varying));
	}
}

bool CEffectParser::ParseCode(SEffectCode& code)
{
	if (!Expect("{"))
		return false;
	const size_t start = m_Line;
	// Counts the open braces, the section's own included. In { vec4 F() { return c; } } it goes 1,
	// 2, 1, 0; the inner braces are copied, the last one is not.
	int depth = 1;
	std::string piece;
	for (;;)
	{
		const char c = Peek();
		if (c == '\0')
			return Fail(start, "the block opened here is not closed");
		if (c == '\n')
		{
			// Each source line becomes one piece with its line number, empty lines too. What
			// follows the opening brace on its line is the first piece.
			code.lines.emplace_back(m_Line, piece);
			piece.clear();
			Advance();
			continue;
		}
		if (c == '/' && Peek(1) == '/')
		{
			// The rest of the line is copied unread, so a brace in it does not change the depth.
			// The cursor lands on the line end, which closes the piece next.
			piece += m_Source.GetLines()[m_Line].text.substr(m_Column);
			m_Column = m_Source.GetLines()[m_Line].text.size();
			continue;
		}
		if (c == '{')
			++depth;
		else if (c == '}' && --depth == 0)
		{
			code.lines.emplace_back(m_Line, piece);
			Advance();
			return true;
		}
		piece += c;
		Advance();
	}
}

bool CEffectParser::ParseTechnique(std::vector<SEffectTechniqueDescription>& techniques)
{
	SEffectTechniqueDescription technique;
	SToken name;
	if (!ExpectWord(name, "a technique name"))
		return false;
	technique.name = name.text;
	technique.line = name.line;
	if (std::any_of(techniques.begin(), techniques.end(), [&](const SEffectTechniqueDescription& other) { return other.name == name.text; }))
		return Fail(name.line, "the technique \"" + name.text + "\" is declared twice");
	if (!Expect("{"))
		return false;
	for (;;)
	{
		SToken token = Next();
		if (token.kind == SToken::TOKEN_SYMBOL && token.text == "}")
			break;
		if (token.text != "pass")
			return Fail(token.line, "\"pass\" expected in the technique \"" + technique.name + "\", not \"" + token.text + "\"");
		SEffectPassDescription pass;
		pass.line = token.line;
		// The name is optional: a word before the brace is taken as the name, and without one it
		// stays empty.
		if (PeekToken().kind == SToken::TOKEN_WORD)
			pass.name = Next().text;
		if (!ParsePass(pass))
			return false;
		technique.passes.push_back(std::move(pass));
	}
	techniques.push_back(std::move(technique));
	return true;
}

bool CEffectParser::ParsePass(SEffectPassDescription& pass)
{
	if (!Expect("{"))
		return false;
	for (;;)
	{
		SToken key = Next();
		if (key.kind == SToken::TOKEN_SYMBOL && key.text == "}")
			break;
		if (key.kind != SToken::TOKEN_WORD)
			return Fail(key.line, "a state of the pass expected, not \"" + key.text + "\"");
		// These two keys are matched with case, unlike the states below. A second vertex or
		// fragment line replaces the first, while a repeated state is added again, in file order.
		if (key.text == "vertex" || key.text == "fragment")
		{
			SToken function;
			if (!Expect("=") || !ExpectWord(function, "a function name") || !Expect(";"))
				return false;
			(key.text == "vertex" ? pass.vertex : pass.fragment) = function.text;
			continue;
		}
		const SEffectStateName* state = FindEffectState(EFFECT_RENDER_STATES, key.text);
		if (state == nullptr)
			return Fail(key.line, "unknown state \"" + key.text + "\"");
		if (!ParseStateValue(key, static_cast<ERenderState>(state->state), state->kind, pass.states))
			return false;
	}
	// Tested at the end because the lines of a pass come in any order. Whether the functions exist
	// is not checked here, as the GLSL sections are kept as plain text.
	if (pass.vertex.empty() || pass.fragment.empty())
		return Fail(pass.line, "a pass names a vertex and a fragment function");
	return true;
}
