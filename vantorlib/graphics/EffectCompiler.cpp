/*
 * Compiles effect text into a CShaderEffect with one shader program per pass. CreateEffect loads
 * and parses the source, gives the parameters their texture units and values, then writes a vertex
 * and a fragment source for each pass and has the device build them. Each generated line remembers
 * the source line it came from, so the driver's messages can be turned back into places in the
 * effect file. Values and passes refer to parameters by position, so the order of the parameter
 * list must not change along the way.
 */
#include "graphics/EffectCompiler.h"

#include <cctype>

#include "graphics/EffectParser.h"
#include "graphics/EffectSource.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/ShaderEffectPool.h"
#include "graphics/ShaderProgram.h"

namespace
{
	// GLSL text being written, with the source line each of its lines stands for.
	struct SEffectGlsl
	{
		std::string text;
		std::vector<size_t> origins;

		// Takes exactly one line without a line break: origins[n - 1] belongs to line n of the
		// text, and a break inside would shift all later ones.
		void Add(const std::string& line, size_t origin)
		{
			text += line;
			text += '\n';
			origins.push_back(origin);
		}
	};

	void AddEffectUniforms(SEffectGlsl& glsl, const std::vector<SEffectParameter>& parameters, size_t origin)
	{
		for (const SEffectParameter& parameter : parameters)
		{
			std::string line = std::string("uniform ") + GetEffectTypeName(parameter.type) + " " + parameter.name;
			// A count of 3 adds "[3]"; a count of 1 stays a plain uniform and not an array of one.
			if (parameter.count > 1)
			{
				line += '[';
				line += std::to_string(parameter.count);
				line += ']';
			}
			glsl.Add(line + ";", origin);
		}
	}

	// Both stages write the same list, with "out" for the vertex stage and "in" for the fragment
	// stage, so the declarations match when the program is linked.
	void AddEffectVaryings(SEffectGlsl& glsl, const std::vector<SEffectVarying>& varyings, const char* storage)
	{
		for (const SEffectVarying& varying : varyings)
			glsl.Add(varying.qualifiers + storage + " " + varying.declaration + ";", varying.line);
	}

	void AddEffectCode(SEffectGlsl& glsl, const SEffectCode& code)
	{
		for (const auto& [origin, line] : code.lines)
			glsl.Add(line, origin);
	}

	// Declarations come before the effect's code because GLSL needs a name declared before its
	// use. Generated lines carry the line of the pass, so an error in them points there.
	SEffectGlsl EffectVertexSource(const SEffectDescription& description, const SEffectPassDescription& pass)
	{
		SEffectGlsl glsl;
		AddEffectUniforms(glsl, description.parameters, pass.line);
		for (const char* input : CShaderProgram::INPUT_NAMES)
			glsl.Add(std::string("in vec4 ") + input + ";", pass.line);
		AddEffectVaryings(glsl, description.varyings, "out");
		AddEffectCode(glsl, description.common);
		AddEffectCode(glsl, description.vertex);
		glsl.Add("void main()", pass.line);
		glsl.Add("{", pass.line);
		// The pass's vertex function is called without arguments; it reads the inputs and writes
		// the varyings as globals, and its result goes through VantorClip.
		glsl.Add("\tgl_Position = VantorClip(" + pass.vertex + "());", pass.line);
		glsl.Add("}", pass.line);
		return glsl;
	}

	SEffectGlsl EffectFragmentSource(const SEffectDescription& description, const SEffectPassDescription& pass)
	{
		SEffectGlsl glsl;
		AddEffectUniforms(glsl, description.parameters, pass.line);
		AddEffectVaryings(glsl, description.varyings, "in");
		glsl.Add("out vec4 vantor_FragColor;", pass.line);
		AddEffectCode(glsl, description.common);
		AddEffectCode(glsl, description.fragment);
		glsl.Add("void main()", pass.line);
		glsl.Add("{", pass.line);
		glsl.Add("\tvantor_FragColor = " + pass.fragment + "();", pass.line);
		glsl.Add("}", pass.line);
		return glsl;
	}

	// Finds a line number of the driver's in the line: "0:12(5)" or "0(12)". False when there is none.
	bool FindDriverLine(const std::string& line, size_t& begin, size_t& end, size_t& number)
	{
		for (begin = 0; begin < line.size(); ++begin)
		{
			// A number must not follow a letter or digit, so the 4 of "vec4(" is not taken for the
			// start of a position.
			if (!std::isdigit(static_cast<unsigned char>(line[begin])) || (begin > 0 && std::isalnum(static_cast<unsigned char>(line[begin - 1]))))
				continue;
			size_t at = begin;
			while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
				++at;
			if (at >= line.size() || (line[at] != ':' && line[at] != '('))
				continue;
			const char separator = line[at];
			const size_t digits = ++at;
			while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
				++at;
			if (at == digits || at >= line.size())
				continue;
			// In "0:12(5)" and "0(12)" this is 12. It may be set even when the search goes on and
			// fails, so callers use it only after true.
			number = std::stoul(line.substr(digits, at - digits));
			if (separator == '(' && line[at] == ')')
			{
				end = at + 1;
				return true;
			}
			if (separator == ':' && line[at] == '(')
			{
				// The bracket after the line number is included in the range, so "0:12(5)" is
				// replaced as a whole.
				end = line.find(')', at);
				if (end != std::string::npos)
				{
					++end;
					return true;
				}
			}
		}
		return false;
	}

	// The driver's messages with its line numbers turned into the effect file's "file(line)".
	std::string MapDriverMessages(const std::string& errors, const CEffectSource& source, const SEffectGlsl& vertex, const SEffectGlsl& fragment)
	{
		std::string mapped;
		// Lines before any stage heading count as the vertex shader's; a heading applies until the
		// next one.
		const SEffectGlsl* stage = &vertex;
		size_t start = 0;
		while (start < errors.size())
		{
			size_t newline = errors.find('\n', start);
			// A last line without a line break is taken up to the end, and start then lies past
			// the text and ends the loop.
			if (newline == std::string::npos)
				newline = errors.size();
			std::string line = errors.substr(start, newline - start);
			start = newline + 1;
			if (line.find("Vertex shader:") != std::string::npos)
				stage = &vertex;
			else if (line.find("Pixel shader:") != std::string::npos)
				stage = &fragment;
			size_t begin = 0;
			size_t end = 0;
			size_t number = 0;
			// Driver lines count from 1, so number 12 looks up origins[11]. A number outside the
			// generated text leaves the message as it is.
			if (FindDriverLine(line, begin, end, number) && number >= 1 && number <= stage->origins.size())
				line.replace(begin, end - begin, source.Where(stage->origins[number - 1]));
			if (!line.empty())
				mapped += "    " + line + "\n";
		}
		return mapped;
	}

	// Gives every texture parameter its stage and every parameter its value; false with the error when a
	// shared parameter clashes with the pool or there are too many textures.
	bool PrepareEffectValues(SEffectDescription& description, const CEffectSource& source, CShaderEffectPool* pool,
		std::vector<std::shared_ptr<SEffectValue>>& values, std::string& messages)
	{
		int unit = 0;
		for (size_t i = 0; i < description.parameters.size(); ++i)
		{
			SEffectParameter& parameter = description.parameters[i];
			const std::string where = source.Where(description.parameterLines[i]) + ": error: ";
			// Checked before a unit is given out, so units run from 0 to MAX_SAMPLERS - 1 in the
			// order of declaration.
			if (IsEffectTextureType(parameter.type) && unit == MAX_SAMPLERS)
			{
				messages += where + "an effect samples at most " + std::to_string(MAX_SAMPLERS) + " textures\n";
				return false;
			}
			if (IsEffectTextureType(parameter.type))
				parameter.unit = unit++;
			// A shared parameter without a pool gets a value of its own like any other. Adding one
			// value per parameter keeps both lists parallel.
			values.push_back(parameter.shared && pool != nullptr ? pool->Share(parameter) : MakeEffectValue(parameter));
			if (!values.back())
			{
				messages += where + "the shared parameter \"" + parameter.name + "\" has another type or size in the effect pool\n";
				return false;
			}
		}
		return true;
	}

	// Builds the program of a pass and finds where its parameters go.
	bool BuildEffectPass(CRenderDevice& device, const SEffectDescription& description, const SEffectTechniqueDescription& technique,
		const SEffectPassDescription& described, const CEffectSource& source, SEffectPass& pass, std::string& messages)
	{
		const SEffectGlsl vertex = EffectVertexSource(description, described);
		const SEffectGlsl fragment = EffectFragmentSource(description, described);
		std::string errors;
		// The pass is filled in only once its program exists, since the uniform lookups below need
		// it.
		if (Failed(device.CreateShaderProgram(vertex.text, fragment.text, pass.program.Receive(), &errors)))
		{
			messages += source.Where(described.line) + ": error: the pass of the technique \"" + technique.name + "\" does not build\n"
				+ MapDriverMessages(errors, source, vertex, fragment);
			return false;
		}
		pass.name = described.name;
		pass.states = described.states;
		for (size_t i = 0; i < description.parameters.size(); ++i)
		{
			const SEffectParameter& parameter = description.parameters[i];
			const int uniform = pass.program->GetUniform(parameter.name);
			// A negative index means the built program has no such uniform, for instance because
			// the pass does not use the parameter; it then gets no entry in the pass.
			if (uniform < 0)
				continue;
			if (IsEffectTextureType(parameter.type))
			{
				// The sampler's unit is written into the program here, which is why
				// PrepareEffectValues must have run first. The pass then keeps only the
				// parameter's index for a texture, but index and uniform for other values.
				pass.program->SetInts(uniform, &parameter.unit, 1);
				pass.textures.push_back(static_cast<int>(i));
			}
			else
				pass.uniforms.emplace_back(static_cast<int>(i), uniform);
		}
		return true;
	}
}

RenderResult CEffectCompiler::CreateEffect(CRenderDevice* device, const std::string& name, const std::string& text,
	const CEffectIncludeHandler* include, CShaderEffectPool* pool, CResourceRef<CShaderEffect>& effect, std::string& messages)
{
	// Cleared first, so every failing return leaves the caller with an empty reference and not
	// with an earlier effect.
	effect.Reset();
	messages.clear();
	CEffectSource source;
	SEffectDescription description;
	std::string error;
	if (!source.Load(name, text, include, messages))
		return RESULT_INVALID_DATA;
	if (!CEffectParser(source).Parse(description, error))
	{
		messages = error + "\n";
		return RESULT_INVALID_DATA;
	}
	// Tested only after parsing, so errors in the effect text are reported even without a device.
	if (device == nullptr)
	{
		messages = name + ": error: there is no render device to compile the effect for\n";
		return RESULT_INVALID_CALL;
	}
	std::vector<std::shared_ptr<SEffectValue>> values;
	if (!PrepareEffectValues(description, source, pool, values, messages))
		return RESULT_INVALID_DATA;
	std::vector<SEffectTechnique> techniques;
	for (const SEffectTechniqueDescription& described : description.techniques)
	{
		SEffectTechnique technique;
		technique.name = described.name;
		for (const SEffectPassDescription& pass : described.passes)
		{
			// The pass is added empty and filled in place. One pass that does not build fails the
			// whole effect, and the techniques gathered so far are dropped with the local list.
			technique.passes.emplace_back();
			if (!BuildEffectPass(*device, description, described, pass, source, technique.passes.back(), messages))
				return RESULT_INVALID_DATA;
		}
		techniques.push_back(std::move(technique));
	}
	*effect.Receive() = new CShaderEffect(device, std::move(description.parameters), std::move(values), std::move(techniques));
	return RESULT_OK;
}
