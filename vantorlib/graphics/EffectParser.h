// Reads the parts of an effect file: its parameters, varyings, GLSL sections and techniques of passes.
//
// EffectCompiler.h describes the format; the compiler builds the effect from what this reader finds.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "graphics/EffectTypes.h"

class CEffectSource;

// A GLSL section: pieces of text, each with the line of the source it came from.
struct SEffectCode
{
	std::vector<std::pair<size_t, std::string>> lines;
};

// A value handed from the vertex to the fragment stage: its interpolation qualifiers ("flat") and its
// declaration ("vec4 colour").
struct SEffectVarying
{
	std::string qualifiers;
	std::string declaration;
	size_t line = 0;
};

struct SEffectPassDescription
{
	std::string name;
	size_t line = 0;
	// The functions of the vertex and fragment sections the pass draws with.
	std::string vertex;
	std::string fragment;
	std::vector<std::pair<ERenderState, uint32_t>> states;
};

struct SEffectTechniqueDescription
{
	std::string name;
	size_t line = 0;
	std::vector<SEffectPassDescription> passes;
};

struct SEffectDescription
{
	std::vector<SEffectParameter> parameters;
	// The source line of each parameter.
	std::vector<size_t> parameterLines;
	std::vector<SEffectVarying> varyings;
	SEffectCode common;
	SEffectCode vertex;
	SEffectCode fragment;
	std::vector<SEffectTechniqueDescription> techniques;
};

class CEffectParser
{
public:
	explicit CEffectParser(const CEffectSource& source) : m_Source(source) {}

	// False at the first error, written to error as "file(line): error: what".
	bool Parse(SEffectDescription& description, std::string& error);

private:
	struct SToken
	{
		enum EKind
		{
			TOKEN_END,
			TOKEN_WORD,
			TOKEN_NUMBER,
			TOKEN_SYMBOL,
		};
		EKind kind = TOKEN_END;
		std::string text;
		size_t line = 0;
	};

	// The character at the cursor: '\n' at the end of a line, '\0' at the end of the source.
	char Peek(size_t ahead = 0) const;
	void Advance();
	// Skips blanks and comments; false for a comment that is not closed.
	bool SkipSpace();
	SToken Next();
	SToken PeekToken();
	bool Fail(size_t line, const std::string& what);
	// Takes the symbol, or fails naming what stood there instead.
	bool Expect(const char* symbol);
	bool ExpectWord(SToken& word, const char* what);
	bool ReadNumber(double& value);

	bool ParseSection(SEffectDescription& description);
	bool ParseParameters(SEffectDescription& description);
	bool ParseParameter(SToken first, SEffectDescription& description);
	bool ParseDefaults(SEffectParameter& parameter, size_t line);
	bool ParseSamplerStates(SEffectParameter& parameter);
	bool ParseVaryings(std::vector<SEffectVarying>& varyings);
	// The text of the block whose "{" comes next, up to its matching "}".
	bool ParseCode(SEffectCode& code);
	bool ParseTechnique(std::vector<SEffectTechniqueDescription>& techniques);
	bool ParsePass(SEffectPassDescription& pass);
	// A state assignment of a pass: its value, by the state's kind.
	bool ParseStateValue(const SToken& key, ERenderState state, int kind, std::vector<std::pair<ERenderState, uint32_t>>& states);

	const CEffectSource& m_Source;
	size_t m_Line = 0;
	size_t m_Column = 0;
	std::string m_Error;
};
