/*
 * Builds a program from two GLSL sources and keeps a copy of its uniform values on the CPU side.
 * Create compiles, fixes the input locations and links; the constructor then lists the active
 * uniforms, and GetUniform turns a name into an index into that list. The setters only store
 * values and mark them dirty, and Use makes the program current and uploads what is marked. A
 * value set after Use therefore reaches OpenGL at the next Use.
 */
#include "platform/GlShaderProgram.h"

#include <algorithm>
#include <cstring>

#include "core/Matrix.h"

namespace
{
	// Every vertex shader ends with gl_Position = VantorClip(position): y turns over, since targets keep
	// their top row first; depth 0 to 1 becomes OpenGL's -1 to 1; and points move half a pixel right and
	// down, so that pixel centres lie on whole coordinates and a quad shifted by -0.5 covers its pixels.
	const char* const VERTEX_PRELUDE =
		"#version 330 core\n"
		"uniform vec4 vantor_ClipAdjust;\n"
		"vec4 VantorClip(vec4 p)\n"
		"{\n"
		"\treturn vec4(p.x + p.w * vantor_ClipAdjust.x, p.w * vantor_ClipAdjust.y - p.y, 2.0 * p.z - p.w, p.w);\n"
		"}\n"
		"#line 1\n";
	const char* const PIXEL_PRELUDE = "#version 330 core\n#line 1\n";

	// Returns 0 on failure and appends the log to errors, so the faults of both shaders can be
	// told together.
	GLuint Compile(GLenum kind, const std::string& source, std::string& errors)
	{
		GLuint shader = glCreateShader(kind);
		const char* text = source.c_str();
		glShaderSource(shader, 1, &text, nullptr);
		glCompileShader(shader);
		GLint compiled = GL_FALSE;
		glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
		if (compiled == GL_TRUE)
			return shader;
		GLint length = 0;
		glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
		// The reported length includes the closing zero and is 0 without a log; at least one
		// character keeps the buffer valid, and c_str() below cuts the text at the zero.
		std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
		glGetShaderInfoLog(shader, length, nullptr, log.data());
		errors += (kind == GL_VERTEX_SHADER ? "Vertex shader: " : "Pixel shader: ") + std::string(log.c_str());
		glDeleteShader(shader);
		return 0;
	}

	// Floats or integers a value of the uniform's type takes.
	int Components(GLenum type)
	{
		switch (type)
		{
		case GL_FLOAT_VEC2:
		case GL_INT_VEC2:
			return 2;
		case GL_FLOAT_VEC3:
		case GL_INT_VEC3:
			return 3;
		case GL_FLOAT_VEC4:
		case GL_INT_VEC4:
			return 4;
		case GL_FLOAT_MAT3:
			return 9;
		case GL_FLOAT_MAT4:
			return 16;
		default:
			return 1;
		}
	}

	// Decides which setter a uniform listens to: SetFloats for these types, SetInts for the
	// others, samplers among them.
	bool IsFloatType(GLenum type)
	{
		return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 || type == GL_FLOAT_MAT3
			|| type == GL_FLOAT_MAT4;
	}
}

// A name's place is its location, so the order must match the numbers AttributeLocation returns.
const char* const CGlShaderProgram::ATTRIBUTE_NAMES[ATTRIBUTE_COUNT] = {"vantor_Position", "vantor_BlendWeight", "vantor_BlendIndices",
	"vantor_Normal", "vantor_PointSize", "vantor_Color0", "vantor_Color1", "vantor_Tangent", "vantor_TexCoord0", "vantor_TexCoord1",
	"vantor_TexCoord2", "vantor_TexCoord3", "vantor_TexCoord4", "vantor_TexCoord5", "vantor_TexCoord6", "vantor_TexCoord7"};

// Colours 0 and 1 take locations 5 and 6, texture coordinates 0 to 7 take 8 to 15; texture
// coordinate 3 is at 11. Both position usages share location 0.
int CGlShaderProgram::AttributeLocation(EDeclUsage usage, uint8_t index)
{
	switch (usage)
	{
	case DECLUSAGE_POSITION:
	case DECLUSAGE_POSITIONT:
		return index == 0 ? 0 : -1;
	case DECLUSAGE_BLENDWEIGHT:
		return index == 0 ? 1 : -1;
	case DECLUSAGE_BLENDINDICES:
		return index == 0 ? 2 : -1;
	case DECLUSAGE_NORMAL:
		return index == 0 ? 3 : -1;
	case DECLUSAGE_PSIZE:
		return index == 0 ? 4 : -1;
	case DECLUSAGE_COLOR:
		return index < 2 ? 5 + index : -1;
	case DECLUSAGE_TANGENT:
		return index == 0 ? 7 : -1;
	case DECLUSAGE_TEXCOORD:
		return index < 8 ? 8 + index : -1;
	case DECLUSAGE_BINORMAL:
		break;
	}
	return -1;
}

CGlShaderProgram* CGlShaderProgram::Create(const std::string& vertexSource, const std::string& pixelSource, std::string& errors,
	std::shared_ptr<const bool> alive)
{
	errors.clear();
	GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_PRELUDE + vertexSource, errors);
	GLuint pixel = Compile(GL_FRAGMENT_SHADER, PIXEL_PRELUDE + pixelSource, errors);
	if (vertex == 0 || pixel == 0)
	{
		// One of the two may be 0, which glDeleteShader ignores.
		glDeleteShader(vertex);
		glDeleteShader(pixel);
		return nullptr;
	}
	GLuint program = glCreateProgram();
	glAttachShader(program, vertex);
	glAttachShader(program, pixel);
	// Locations take effect at linking, so they must be bound before glLinkProgram.
	for (int location = 0; location < ATTRIBUTE_COUNT; ++location)
		glBindAttribLocation(program, static_cast<GLuint>(location), ATTRIBUTE_NAMES[location]);
	glBindFragDataLocation(program, 0, "vantor_FragColor");
	glLinkProgram(program);
	// The shaders are still attached, so OpenGL only marks them and frees them along with the
	// program.
	glDeleteShader(vertex);
	glDeleteShader(pixel);
	GLint linked = GL_FALSE;
	glGetProgramiv(program, GL_LINK_STATUS, &linked);
	if (linked != GL_TRUE)
	{
		GLint length = 0;
		glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
		std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
		glGetProgramInfoLog(program, length, nullptr, log.data());
		errors = "Linking: " + std::string(log.c_str());
		glDeleteProgram(program);
		return nullptr;
	}
	return new CGlShaderProgram(program, std::move(alive));
}

CGlShaderProgram::CGlShaderProgram(GLuint program, std::shared_ptr<const bool> alive)
	: m_Program(program)
	, m_Alive(std::move(alive))
{
	// Must come before GetUniform, which searches the names gathered here. The clip uniform's
	// index is -1 when the linker dropped it as unused.
	ReadUniforms();
	m_ClipAdjust = GetUniform("vantor_ClipAdjust");
}

CGlShaderProgram::~CGlShaderProgram()
{
	if (*m_Alive)
		glDeleteProgram(m_Program);
}

void CGlShaderProgram::ReadUniforms()
{
	GLint count = 0;
	glGetProgramiv(m_Program, GL_ACTIVE_UNIFORMS, &count);
	for (GLint i = 0; i < count; ++i)
	{
		char name[256];
		SUniform uniform;
		glGetActiveUniform(m_Program, static_cast<GLuint>(i), sizeof(name), nullptr, &uniform.size, &uniform.type, name);
		uniform.location = glGetUniformLocation(m_Program, name);
		// Members of uniform blocks have no location and can't be set one by one, so they are left
		// out.
		if (uniform.location < 0)
			continue;
		// An array answers as its first element.
		if (char* bracket = std::strchr(name, '['))
			*bracket = '\0';
		// The name leads to the place in m_Uniforms, not to the OpenGL location; the setters
		// expect this index.
		m_Names[name] = static_cast<int>(m_Uniforms.size());
		m_Uniforms.push_back(std::move(uniform));
	}
}

int CGlShaderProgram::GetUniform(const std::string& name)
{
	auto found = m_Names.find(name);
	return found != m_Names.end() ? found->second : -1;
}

void CGlShaderProgram::SetFloats(int uniform, const float* values, int count)
{
	// An index of -1 is ignored, so callers can pass on GetUniform's answer without checking it.
	if (uniform < 0 || uniform >= static_cast<int>(m_Uniforms.size()) || values == nullptr)
		return;
	SUniform& target = m_Uniforms[static_cast<size_t>(uniform)];
	if (!IsFloatType(target.type))
		return;
	// Values beyond the uniform's size are cut off: an array of three vec4 holds 12 floats, so of
	// 16 only 12 are kept. A negative count keeps none.
	const int capacity = Components(target.type) * target.size;
	const size_t kept = static_cast<size_t>(std::max(0, std::min(count, capacity)));
	// Values the program holds already need not reach OpenGL again.
	if (target.floats.size() == kept && std::equal(values, values + kept, target.floats.begin()))
		return;
	target.floats.assign(values, values + kept);
	target.dirty = true;
	m_Dirty = true;
}

void CGlShaderProgram::SetInts(int uniform, const int* values, int count)
{
	if (uniform < 0 || uniform >= static_cast<int>(m_Uniforms.size()) || values == nullptr)
		return;
	SUniform& target = m_Uniforms[static_cast<size_t>(uniform)];
	if (IsFloatType(target.type))
		return;
	const int capacity = Components(target.type) * target.size;
	const size_t kept = static_cast<size_t>(std::max(0, std::min(count, capacity)));
	if (target.ints.size() == kept && std::equal(values, values + kept, target.ints.begin()))
		return;
	target.ints.assign(values, values + kept);
	target.dirty = true;
	m_Dirty = true;
}

void CGlShaderProgram::SetMatrix(int uniform, const SMatrix& matrix)
{
	// The 16 floats go over in memory order, and Upload doesn't transpose them, so each row of m
	// becomes a column in GLSL.
	SetFloats(uniform, &matrix.m[0][0], 16);
}

void CGlShaderProgram::SetViewportSize(uint32_t width, uint32_t height)
{
	if (m_ClipAdjust < 0 || (width == m_ViewportWidth && height == m_ViewportHeight))
		return;
	m_ViewportWidth = width;
	m_ViewportHeight = height;
	// Clip space spans 2 units across the viewport, so 1/width is half a pixel: 0.00125 for a
	// width of 800. A size of 0 gives no shift instead of a division by zero.
	const float adjust[4] = {width > 0 ? 1.0f / static_cast<float>(width) : 0.0f, height > 0 ? 1.0f / static_cast<float>(height) : 0.0f, 0.0f,
		0.0f};
	SetFloats(m_ClipAdjust, adjust, 4);
}

void CGlShaderProgram::Use()
{
	// glUniform calls write to the current program, so this must come before the uploads.
	glUseProgram(m_Program);
	if (!m_Dirty)
		return;
	for (SUniform& uniform : m_Uniforms)
		if (uniform.dirty)
		{
			Upload(uniform);
			uniform.dirty = false;
		}
	m_Dirty = false;
}

void CGlShaderProgram::Upload(const SUniform& uniform) const
{
	// OpenGL counts array elements, not floats: 12 floats for a vec4 array make 3 elements. The
	// division rounds down, so an incomplete last element isn't sent.
	const int components = Components(uniform.type);
	const GLsizei floatElements = static_cast<GLsizei>(uniform.floats.size() / static_cast<size_t>(components));
	const GLsizei intElements = static_cast<GLsizei>(uniform.ints.size() / static_cast<size_t>(components));
	const float* f = uniform.floats.data();
	const int* i = uniform.ints.data();
	switch (uniform.type)
	{
	case GL_FLOAT:
		glUniform1fv(uniform.location, floatElements, f);
		break;
	case GL_FLOAT_VEC2:
		glUniform2fv(uniform.location, floatElements, f);
		break;
	case GL_FLOAT_VEC3:
		glUniform3fv(uniform.location, floatElements, f);
		break;
	case GL_FLOAT_VEC4:
		glUniform4fv(uniform.location, floatElements, f);
		break;
	case GL_FLOAT_MAT3:
		glUniformMatrix3fv(uniform.location, floatElements, GL_FALSE, f);
		break;
	case GL_FLOAT_MAT4:
		glUniformMatrix4fv(uniform.location, floatElements, GL_FALSE, f);
		break;
	case GL_INT_VEC2:
		glUniform2iv(uniform.location, intElements, i);
		break;
	case GL_INT_VEC3:
		glUniform3iv(uniform.location, intElements, i);
		break;
	case GL_INT_VEC4:
		glUniform4iv(uniform.location, intElements, i);
		break;
	// Single integers and samplers end up here; for a sampler the value is its texture unit.
	default:
		glUniform1iv(uniform.location, intElements, i);
		break;
	}
}
