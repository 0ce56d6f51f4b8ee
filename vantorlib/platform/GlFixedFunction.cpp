/*
 * Replaces a fixed-function pipeline with generated GLSL: transform, lighting, texture stages,
 * alpha test and point size. MakeKey gathers the state that changes the shader text, and Prepare
 * finds or builds the program for that key, then sends matrices, colours and light values as
 * uniforms. State that alters only numbers stays out of the key, so changing it needs no new
 * program. Whatever VertexSource or PixelSource branches on must be in the key, or two different
 * states would share one program.
 */
#include "platform/GlFixedFunction.h"

#include <cmath>
#include <cstring>

#include "core/Log.h"
#include "core/Matrix.h"
#include "graphics/RenderDevice.h"

namespace
{
	// Indices into the key's inputs, where nonzero means the vertices carry that input. Texture
	// coordinate sets 0 to 7 take slots 8 to 15.
	enum EInput
	{
		INPUT_POSITION = 0,
		INPUT_NORMAL = 3,
		INPUT_POINTSIZE = 4,
		INPUT_COLOR0 = 5,
		INPUT_COLOR1 = 6,
		INPUT_TEXCOORD0 = 8,
	};

	// The order must be that of EUniform, since Find pairs names and entries by index; the
	// assertion below checks the count, not the order.
	const char* const UNIFORM_NAMES[] = {"u_WorldViewProjection", "u_WorldView", "u_NormalMatrix", "u_Viewport", "u_TextureFactor",
		"u_AlphaRef", "u_MaterialDiffuse", "u_MaterialAmbient", "u_MaterialSpecular", "u_MaterialEmissive", "u_MaterialPower",
		"u_GlobalAmbient", "u_LightPosition", "u_LightDirection", "u_LightDiffuse", "u_LightSpecular", "u_LightAmbient",
		"u_LightAttenuation", "u_LightSpot", "u_Point", "u_PointScale"};

	enum EUniform
	{
		U_WORLD_VIEW_PROJECTION,
		U_WORLD_VIEW,
		U_NORMAL_MATRIX,
		U_VIEWPORT,
		U_TEXTURE_FACTOR,
		U_ALPHA_REF,
		U_MATERIAL_DIFFUSE,
		U_MATERIAL_AMBIENT,
		U_MATERIAL_SPECULAR,
		U_MATERIAL_EMISSIVE,
		U_MATERIAL_POWER,
		U_GLOBAL_AMBIENT,
		U_LIGHT_POSITION,
		U_LIGHT_DIRECTION,
		U_LIGHT_DIFFUSE,
		U_LIGHT_SPECULAR,
		U_LIGHT_AMBIENT,
		U_LIGHT_ATTENUATION,
		U_LIGHT_SPOT,
		U_POINT,
		U_POINT_SCALE,
		U_COUNT
	};
	static_assert(sizeof(UNIFORM_NAMES) / sizeof(UNIFORM_NAMES[0]) == U_COUNT);

	std::string Index(int i)
	{
		return std::to_string(i);
	}

	// An ARGB colour as red, green, blue and alpha from 0 to 1.
	void Unpack(uint32_t argb, float (&rgba)[4])
	{
		// 0x80FF4000 gives red 1.0, green 0.251, blue 0.0 and alpha 0.502.
		rgba[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
		rgba[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
		rgba[2] = static_cast<float>(argb & 0xFF) / 255.0f;
		rgba[3] = static_cast<float>(argb >> 24) / 255.0f;
	}

	void Put(const SColorValue& colour, float* out)
	{
		out[0] = colour.r;
		out[1] = colour.g;
		out[2] = colour.b;
		out[3] = colour.a;
	}

	// The normals of row vectors turn by the transposed inverse of the upper 3 x 3 block.
	void NormalMatrix(const SMatrix& worldView, float (&out)[9])
	{
		// Turning normals by the matrix itself would tilt them under an uneven scale: where x is
		// stretched by 2, the normal's x must shrink by 0.5 to stay perpendicular.
		const SMatrix inverse = MatrixInverse(worldView);
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				out[i * 3 + j] = inverse.m[j][i];
	}

	// The point, or the direction, in view space.
	SVector4 ToView(const float (&v)[3], float w, const SMatrix& view)
	{
		// With w 1 the view's translation applies, as a position needs; with w 0 it drops out, as
		// a direction needs.
		return TransformVector4(SVector4{v[0], v[1], v[2], w}, view);
	}

	// Gives the name of a vec4 that PixelSource has in scope. Values outside the three cases read
	// the result of the stage before, which for stage 0 is the diffuse colour.
	std::string StageArgument(uint8_t argument, int stage)
	{
		switch (argument)
		{
		case TA_DIFFUSE:
			return "v_Diffuse";
		case TA_TEXTURE:
			return "texel" + Index(stage);
		case TA_TFACTOR:
			return "u_TextureFactor";
		default:
			return "previous";
		}
	}

	// The stage operation on two arguments, on their colour (rgb) or alpha (a).
	std::string StageOperation(uint8_t operation, const std::string& first, const std::string& second, const char* part)
	{
		// Adding the texture of stage 0 to the earlier result gives "clamp(texel0.rgb +
		// previous.rgb, 0.0, 1.0)". Operations without a case of their own multiply.
		const std::string a = first + "." + part;
		const std::string b = second + "." + part;
		switch (operation)
		{
		case TOP_SELECTARG1:
			return a;
		case TOP_SELECTARG2:
			return b;
		case TOP_ADD:
			return "clamp(" + a + " + " + b + ", 0.0, 1.0)";
		default:
			return a + " * " + b;
		}
	}

	// Null means that no comparison is written. PixelSource deals with CMP_NEVER before it asks
	// here.
	const char* CompareOperator(uint8_t function)
	{
		switch (function)
		{
		case CMP_LESS:
			return "<";
		case CMP_EQUAL:
			return "==";
		case CMP_LESSEQUAL:
			return "<=";
		case CMP_GREATER:
			return ">";
		case CMP_NOTEQUAL:
			return "!=";
		case CMP_GREATEREQUAL:
			return ">=";
		default:
			return nullptr;
		}
	}

	// Writes one light's share, added to the ambient, lit and shine sums that LightingBlock
	// declares. The braces around it let every light reuse the same local names.
	std::string LightTerm(const CGlFixedFunction::SKey& key, int i)
	{
		std::string n = "[";
		n += Index(i) + "]";
		std::string s = "\t{\n\t\tvec3 toLight;\n\t\tfloat strength = 1.0;\n";
		if (key.lights[i] == LIGHT_DIRECTIONAL)
			s += "\t\ttoLight = -u_LightDirection" + n + ".xyz;\n";
		else
		{
			// The attenuation's w is the range, beyond which the light gives nothing. With factors
			// 1, 0.5 and 0, a distance of 2 gives 1 / (1 + 1) = 0.5. The max calls keep zero
			// distance or zero factors from dividing by zero.
			s += "\t\tvec3 offset = u_LightPosition" + n + ".xyz - viewPosition;\n"
				 "\t\tfloat distance = length(offset);\n"
				 "\t\ttoLight = offset / max(distance, 1e-6);\n"
				 "\t\tvec4 attenuation = u_LightAttenuation" + n + ";\n"
				 "\t\tstrength = distance > attenuation.w ? 0.0 : 1.0 / max(attenuation.x + attenuation.y * distance + attenuation.z * distance * distance, 1e-6);\n";
		}
		// rho is the cosine between the spot's axis and the ray to the vertex; spot.x and spot.y
		// are the cosines of the half inner and half outer angles. For cones of 60 and 90 degrees
		// these are 0.866 and 0.707, so a rho of 0.8 with falloff 1 gives about 0.58 of the
		// strength.
		if (key.lights[i] == LIGHT_SPOT)
			s += "\t\tvec4 spot = u_LightSpot" + n + ";\n"
				 "\t\tfloat rho = dot(-toLight, u_LightDirection" + n + ".xyz);\n"
				 "\t\tstrength *= rho > spot.x ? 1.0 : (rho <= spot.y ? 0.0 : pow((rho - spot.y) / max(spot.x - spot.y, 1e-6), spot.z));\n";
		// The ambient share fades with distance and cone but ignores which way the surface faces.
		s += "\t\tambient += strength * u_LightAmbient" + n + ".rgb;\n"
			 "\t\tfloat facing = max(dot(normal, toLight), 0.0);\n"
			 "\t\tlit += strength * facing * u_LightDiffuse" + n + ".rgb;\n";
		// The eye is at the origin of view space, so subtracting the normalized position adds the
		// direction to the eye and yields the half vector. Surfaces turned away from the light get
		// no highlight.
		if (key.specular != 0)
			s += "\t\tif (facing > 0.0)\n"
				 "\t\t\tshine += strength * pow(max(dot(normal, normalize(toLight - normalize(viewPosition))), 0.0), u_MaterialPower) * u_LightSpecular" + n + ".rgb;\n";
		return s + "\t}\n";
	}

	std::string LightingBlock(const CGlFixedFunction::SKey& key)
	{
		const bool hasNormal = key.inputs[INPUT_NORMAL] != 0;
		std::string s = "\tvec3 viewPosition = (u_WorldView * vantor_Position).xyz;\n";
		// Without normals the zero vector makes every facing term 0, leaving only emissive and
		// ambient light.
		s += hasNormal ? "\tvec3 normal = u_NormalMatrix * vantor_Normal.xyz;\n" : "\tvec3 normal = vec3(0.0);\n";
		if (hasNormal && key.normalize != 0)
			s += "\tnormal = normalize(normal);\n";
		// A vertex colour replaces the material's only if the state asks for it and the vertices
		// have one.
		const bool vertexDiffuse = key.colorVertex != 0 && key.inputs[INPUT_COLOR0] != 0;
		const bool vertexSpecular = key.colorVertex != 0 && key.inputs[INPUT_COLOR1] != 0;
		s += std::string("\tvec4 materialDiffuse = ") + (vertexDiffuse ? "vantor_Color0" : "u_MaterialDiffuse") + ";\n";
		s += std::string("\tvec4 materialSpecular = ") + (vertexSpecular ? "vantor_Color1" : "u_MaterialSpecular") + ";\n";
		s += "\tvec3 ambient = u_GlobalAmbient.rgb;\n\tvec3 lit = vec3(0.0);\n\tvec3 shine = vec3(0.0);\n";
		for (int i = 0; i < MAX_LIGHTS; ++i)
			if (key.lights[i] != 0)
				s += LightTerm(key, i);
		// Replaces the colours VertexSource set beforehand. Alpha comes from the diffuse material
		// alone; light does not change it.
		s += "\tdiffuse = vec4(clamp(u_MaterialEmissive.rgb + u_MaterialAmbient.rgb * ambient + materialDiffuse.rgb * lit, 0.0, 1.0), materialDiffuse.a);\n"
			 "\tspecular = vec4(clamp(materialSpecular.rgb * shine, 0.0, 1.0), 0.0);\n";
		return s;
	}

	std::string PointSizeBlock(const CGlFixedFunction::SKey& key)
	{
		// u_Point holds the size, its minimum, its maximum and the viewport height. With scale
		// factors 0, 0 and 1, a size of 1 at distance 10 in a viewport 600 high becomes 600 *
		// sqrt(1 / 100) = 60 pixels; the limits apply after scaling.
		std::string s = std::string("\tfloat pointSize = ") + (key.inputs[INPUT_POINTSIZE] != 0 ? "vantor_PointSize.x" : "u_Point.x") + ";\n";
		if (key.pointScale != 0)
			s += "\tfloat eyeDistance = length((u_WorldView * vantor_Position).xyz);\n"
				 "\tpointSize *= u_Point.w * sqrt(1.0 / max(u_PointScale.x + u_PointScale.y * eyeDistance + u_PointScale.z * eyeDistance * eyeDistance, 1e-6));\n";
		return s + "\tgl_PointSize = clamp(pointSize, u_Point.y, u_Point.z);\n";
	}

	bool HasTexCoord(const CGlFixedFunction::SKey& key, int set)
	{
		// The bound comes first because a stage may name a set above 7, which would read past the
		// sets. Both shaders use this test, so their v_TexCoord declarations agree.
		return set < 8 && key.inputs[INPUT_TEXCOORD0 + set] != 0;
	}
}

struct CGlFixedFunction::SProgram
{
	// Null when the build failed.
	CResourceRef<CGlShaderProgram> program;
	// Uniform locations, indexed by EUniform.
	int uniforms[U_COUNT] = {};
};

CGlFixedFunction::CGlFixedFunction(std::shared_ptr<const bool> alive)
	: m_Alive(std::move(alive))
{
}

CGlFixedFunction::~CGlFixedFunction() = default;

// Reads a state only where it can affect the shader: with lighting off, the light, normalize and
// vertex colour settings stay at their initial values, so draws differing only there share a
// program.
CGlFixedFunction::SKey CGlFixedFunction::MakeKey(const CRenderDevice& device, const uint8_t (&inputs)[CGlShaderProgram::ATTRIBUTE_COUNT],
	bool transformed, EPrimitiveType type, const bool (&textured)[MAX_TEXTURE_STAGES])
{
	SKey key;
	std::memcpy(key.inputs, inputs, sizeof(key.inputs));
	key.transformed = transformed ? 1 : 0;
	// Transformed vertices are already in screen space, so they are never lit.
	key.lighting = (!transformed && device.GetRenderState(RS_LIGHTING) != 0) ? 1 : 0;
	key.specular = device.GetRenderState(RS_SPECULARENABLE) != 0 ? 1 : 0;
	if (key.lighting != 0)
	{
		key.colorVertex = device.GetRenderState(RS_COLORVERTEX) != 0 ? 1 : 0;
		key.normalize = device.GetRenderState(RS_NORMALIZENORMALS) != 0 ? 1 : 0;
		for (uint32_t i = 0; i < MAX_LIGHTS; ++i)
		{
			SLight light;
			// The stored type picks the light's formula in LightTerm; an entry of 0 is a light
			// that is off.
			if (device.IsLightEnabled(i) && device.GetLight(i, light) == RESULT_OK)
				key.lights[i] = static_cast<uint8_t>(light.type);
		}
	}
	for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
	{
		const uint32_t colorOp = device.GetTextureStageState(stage, TSS_COLOROP);
		// The first disabled stage ends the chain: with stages 0 and 2 active but 1 disabled,
		// stageCount is 1 and stage 2 is ignored.
		if (colorOp == TOP_DISABLE)
			break;
		SKey::SStage& s = key.stages[stage];
		s.colorOp = static_cast<uint8_t>(colorOp);
		s.colorArg1 = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_COLORARG1));
		s.colorArg2 = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_COLORARG2));
		s.alphaOp = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_ALPHAOP));
		s.alphaArg1 = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_ALPHAARG1));
		s.alphaArg2 = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_ALPHAARG2));
		// Only the low 16 bits are taken as the number of the coordinate set.
		s.texCoordIndex = static_cast<uint8_t>(device.GetTextureStageState(stage, TSS_TEXCOORDINDEX) & 0xFFFF);
		s.textured = textured[stage] ? 1 : 0;
		key.stageCount = static_cast<uint8_t>(stage + 1);
	}
	if (device.GetRenderState(RS_ALPHATESTENABLE) != 0)
		key.alphaFunc = static_cast<uint8_t>(device.GetRenderState(RS_ALPHAFUNC));
	key.points = type == PRIMITIVE_POINTLIST ? 1 : 0;
	key.pointSprite = (key.points != 0 && device.GetRenderState(RS_POINTSPRITEENABLE) != 0) ? 1 : 0;
	// Distance scaling needs a view-space position, which transformed vertices lack.
	key.pointScale = (key.points != 0 && !transformed && device.GetRenderState(RS_POINTSCALEENABLE) != 0) ? 1 : 0;
	return key;
}

std::string CGlFixedFunction::VertexSource(const SKey& key)
{
	// Inputs are declared only if the vertices carry them, so each later use must make the same
	// check on the key.
	std::string s = "in vec4 vantor_Position;\n";
	if (key.inputs[INPUT_NORMAL] != 0)
		s += "in vec4 vantor_Normal;\n";
	if (key.inputs[INPUT_POINTSIZE] != 0)
		s += "in vec4 vantor_PointSize;\n";
	if (key.inputs[INPUT_COLOR0] != 0)
		s += "in vec4 vantor_Color0;\n";
	if (key.inputs[INPUT_COLOR1] != 0)
		s += "in vec4 vantor_Color1;\n";
	for (int set = 0; set < 8; ++set)
		if (HasTexCoord(key, set))
			s += "in vec4 vantor_TexCoord" + Index(set) + ";\nout vec4 v_TexCoord" + Index(set) + ";\n";
	s += "uniform mat4 u_WorldViewProjection;\nuniform mat4 u_WorldView;\nuniform mat3 u_NormalMatrix;\nuniform vec4 u_Viewport;\n"
		 "uniform vec4 u_MaterialDiffuse;\nuniform vec4 u_MaterialAmbient;\nuniform vec4 u_MaterialSpecular;\nuniform vec4 u_MaterialEmissive;\n"
		 "uniform float u_MaterialPower;\nuniform vec4 u_GlobalAmbient;\n"
		 "uniform vec4 u_LightPosition[8];\nuniform vec4 u_LightDirection[8];\nuniform vec4 u_LightDiffuse[8];\nuniform vec4 u_LightSpecular[8];\n"
		 "uniform vec4 u_LightAmbient[8];\nuniform vec4 u_LightAttenuation[8];\nuniform vec4 u_LightSpot[8];\n"
		 "uniform vec4 u_Point;\nuniform vec4 u_PointScale;\n"
		 "out vec4 v_Diffuse;\nout vec4 v_Specular;\n"
		 "void main()\n{\n";
	// The position is in pixels and its w is a reciprocal, inverted here, with 0 treated as 1. In
	// an 800 x 600 viewport at the origin, the point (400, 150) becomes x 0 and y 0.5. Multiplying
	// by w cancels the later perspective division but keeps texture coordinates interpolating in
	// perspective.
	if (key.transformed != 0)
		s += "\tfloat w = vantor_Position.w != 0.0 ? 1.0 / vantor_Position.w : 1.0;\n"
			 "\tvec4 clip = vec4(((vantor_Position.x - u_Viewport.x) / u_Viewport.z * 2.0 - 1.0) * w,\n"
			 "\t\t(1.0 - (vantor_Position.y - u_Viewport.y) / u_Viewport.w * 2.0) * w, vantor_Position.z * w, w);\n";
	else
		s += "\tvec4 clip = u_WorldViewProjection * vantor_Position;\n";
	// Without vertex colours, diffuse is white and specular is black.
	s += std::string("\tvec4 diffuse = ") + (key.inputs[INPUT_COLOR0] != 0 ? "vantor_Color0" : "vec4(1.0)") + ";\n";
	s += std::string("\tvec4 specular = ") + (key.inputs[INPUT_COLOR1] != 0 ? "vantor_Color1" : "vec4(0.0)") + ";\n";
	if (key.lighting != 0)
		s += LightingBlock(key);
	s += "\tv_Diffuse = diffuse;\n\tv_Specular = specular;\n";
	for (int set = 0; set < 8; ++set)
		if (HasTexCoord(key, set))
			s += "\tv_TexCoord" + Index(set) + " = vantor_TexCoord" + Index(set) + ";\n";
	if (key.points != 0)
		s += PointSizeBlock(key);
	return s + "\tgl_Position = VantorClip(clip);\n}\n";
}

std::string CGlFixedFunction::PixelSource(const SKey& key)
{
	std::string s = "in vec4 v_Diffuse;\nin vec4 v_Specular;\n";
	for (int set = 0; set < 8; ++set)
		if (HasTexCoord(key, set))
			s += "in vec4 v_TexCoord" + Index(set) + ";\n";
	for (int stage = 0; stage < key.stageCount; ++stage)
		if (key.stages[stage].textured != 0)
			s += "uniform sampler2D vantor_Texture" + Index(stage) + ";\n";
	// current carries the colour from stage to stage, starting as the diffuse colour.
	s += "uniform vec4 u_TextureFactor;\nuniform float u_AlphaRef;\nout vec4 vantor_FragColor;\nvoid main()\n{\n\tvec4 current = v_Diffuse;\n";
	for (int stage = 0; stage < key.stageCount; ++stage)
	{
		const SKey::SStage& st = key.stages[stage];
		const std::string texel = "texel" + Index(stage);
		// A point sprite spreads the texture over the point whatever set the stage names; a stage
		// whose set is absent samples at (0, 0).
		std::string coordinate = "vec2(0.0)";
		if (key.pointSprite != 0)
			coordinate = "gl_PointCoord";
		else if (HasTexCoord(key, st.texCoordIndex))
			coordinate = "v_TexCoord" + Index(st.texCoordIndex) + ".xy";
		// previous holds the stage's input. An untextured stage gets a white texel, so multiplying
		// by it changes nothing.
		s += "\t{\n\t\tvec4 previous = current;\n\t\tvec4 " + texel + " = "
			+ (st.textured != 0 ? "texture(vantor_Texture" + Index(stage) + ", " + coordinate + ")" : std::string("vec4(1.0)")) + ";\n";
		const std::string colour = StageOperation(st.colorOp, StageArgument(st.colorArg1, stage), StageArgument(st.colorArg2, stage), "rgb");
		// With the alpha operation disabled, the earlier alpha passes on while the colour still
		// changes.
		const std::string alpha = st.alphaOp == TOP_DISABLE
			? std::string("previous.a")
			: StageOperation(st.alphaOp, StageArgument(st.alphaArg1, stage), StageArgument(st.alphaArg2, stage), "a");
		s += "\t\tcurrent = vec4(" + colour + ", " + alpha + ");\n\t}\n";
	}
	// Specular joins after the last stage, so textures do not darken it, and alpha is left alone.
	if (key.specular != 0)
		s += "\tcurrent.rgb = clamp(current.rgb + v_Specular.rgb, 0.0, 1.0);\n";
	// Alpha is rounded to whole steps from 0 to 255 so that equality tests work: 0.5 becomes
	// floor(128.0) = 128, compared with a reference on the same scale.
	if (key.alphaFunc == CMP_NEVER)
		s += "\tdiscard;\n";
	else if (const char* compare = CompareOperator(key.alphaFunc))
		s += std::string("\tif (!(floor(current.a * 255.0 + 0.5) ") + compare + " u_AlphaRef))\n\t\tdiscard;\n";
	return s + "\tvantor_FragColor = current;\n}\n";
}

CGlFixedFunction::SProgram& CGlFixedFunction::Find(const SKey& key)
{
	// The key's raw bytes name the program, so padding would count as well: a field added to SKey
	// must not leave bytes undetermined, or equal states would miss each other.
	std::string name(reinterpret_cast<const char*>(&key), sizeof(key));
	auto found = m_Programs.find(name);
	if (found != m_Programs.end())
		return *found->second;
	auto program = std::make_unique<SProgram>();
	std::string errors;
	*program->program.Receive() = CGlShaderProgram::Create(VertexSource(key), PixelSource(key), errors, m_Alive);
	// A failed build is stored all the same, so it is logged once and not tried again at every
	// draw.
	if (!program->program)
		CLog("glfixedfunction", __LINE__, LOG_VANTOR_ERROR) << "Could not build the program of the texture stages: " << SLogLines{errors} << std::endl;
	else
	{
		for (int u = 0; u < U_COUNT; ++u)
			program->uniforms[u] = program->program->GetUniform(UNIFORM_NAMES[u]);
		// The sampler of stage n reads texture unit n. A program remembers this, so setting it
		// once is enough.
		for (int stage = 0; stage < key.stageCount; ++stage)
			program->program->SetInts(program->program->GetUniform("vantor_Texture" + Index(stage)), &stage, 1);
	}
	// The map holds pointers, so the returned reference stays valid as more programs are added.
	return *m_Programs.emplace(std::move(name), std::move(program)).first->second;
}

CGlShaderProgram* CGlFixedFunction::Prepare(const SKey& key, const CRenderDevice& device)
{
	// Uniforms are sent on every call, even for a program found ready, since the device's values
	// may have changed. A null result means there is nothing to draw with.
	SProgram& program = Find(key);
	if (program.program)
		SetUniforms(program, key, device);
	return program.program.Get();
}

void CGlFixedFunction::SetUniforms(SProgram& program, const SKey& key, const CRenderDevice& device) const
{
	CGlShaderProgram& p = *program.program.Get();
	const int* u = program.uniforms;
	const SViewportRect& viewport = device.GetViewport();
	const float viewportValues[4] = {static_cast<float>(viewport.x), static_cast<float>(viewport.y), static_cast<float>(viewport.width),
		static_cast<float>(viewport.height)};
	p.SetFloats(u[U_VIEWPORT], viewportValues, 4);
	float colour[4];
	Unpack(device.GetRenderState(RS_TEXTUREFACTOR), colour);
	p.SetFloats(u[U_TEXTURE_FACTOR], colour, 4);
	// Kept on the 0 to 255 scale that the alpha test in PixelSource compares on.
	const float alphaRef = static_cast<float>(device.GetRenderState(RS_ALPHAREF) & 0xFF);
	p.SetFloats(u[U_ALPHA_REF], &alphaRef, 1);
	if (key.points != 0)
	{
		const float point[4] = {StateFloat(device.GetRenderState(RS_POINTSIZE)), StateFloat(device.GetRenderState(RS_POINTSIZE_MIN)),
			StateFloat(device.GetRenderState(RS_POINTSIZE_MAX)), static_cast<float>(viewport.height)};
		const float scale[4] = {StateFloat(device.GetRenderState(RS_POINTSCALE_A)), StateFloat(device.GetRenderState(RS_POINTSCALE_B)),
			StateFloat(device.GetRenderState(RS_POINTSCALE_C)), 0.0f};
		p.SetFloats(u[U_POINT], point, 4);
		p.SetFloats(u[U_POINT_SCALE], scale, 4);
	}
	// Screen-space vertices use neither matrices nor lights, so the rest is skipped.
	if (key.transformed != 0)
		return;
	const SMatrix& view = device.GetTransform(TRANSFORM_VIEW);
	// Vectors are rows here, so the matrix applied first stands on the left: world, view, then
	// projection.
	const SMatrix worldView = MatrixMultiply(device.GetTransform(TRANSFORM_WORLD), view);
	p.SetMatrix(u[U_WORLD_VIEW_PROJECTION], MatrixMultiply(worldView, device.GetTransform(TRANSFORM_PROJECTION)));
	p.SetMatrix(u[U_WORLD_VIEW], worldView);
	if (key.lighting == 0)
		return;
	float normal[9];
	NormalMatrix(worldView, normal);
	p.SetFloats(u[U_NORMAL_MATRIX], normal, 9);
	const SMaterial& material = device.GetMaterial();
	float materialValues[4][4];
	Put(material.diffuse, materialValues[0]);
	Put(material.ambient, materialValues[1]);
	Put(material.specular, materialValues[2]);
	Put(material.emissive, materialValues[3]);
	p.SetFloats(u[U_MATERIAL_DIFFUSE], materialValues[0], 4);
	p.SetFloats(u[U_MATERIAL_AMBIENT], materialValues[1], 4);
	p.SetFloats(u[U_MATERIAL_SPECULAR], materialValues[2], 4);
	p.SetFloats(u[U_MATERIAL_EMISSIVE], materialValues[3], 4);
	p.SetFloats(u[U_MATERIAL_POWER], &material.power, 1);
	Unpack(device.GetRenderState(RS_AMBIENT), colour);
	p.SetFloats(u[U_GLOBAL_AMBIENT], colour, 4);
	// Zeroed so that lights that are off send defined values.
	float position[MAX_LIGHTS][4] = {}, direction[MAX_LIGHTS][4] = {}, diffuse[MAX_LIGHTS][4] = {}, specular[MAX_LIGHTS][4] = {},
		  ambient[MAX_LIGHTS][4] = {}, attenuation[MAX_LIGHTS][4] = {}, spot[MAX_LIGHTS][4] = {};
	for (uint32_t i = 0; i < MAX_LIGHTS; ++i)
	{
		SLight light;
		if (key.lights[i] == 0 || device.GetLight(i, light) != RESULT_OK)
			continue;
		// Lights move by the view matrix alone, without the world matrix, to meet the vertices in
		// view space, where the shader lights them.
		const SVector4 at = ToView(light.position, 1.0f, view);
		const SVector4 towards = ToView(light.direction, 0.0f, view);
		const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
		// A direction of zero length stays zero instead of dividing by zero.
		const float scale = length > 0.0f ? 1.0f / length : 0.0f;
		const float positionValues[4] = {at.x, at.y, at.z, 1.0f};
		const float directionValues[4] = {towards.x * scale, towards.y * scale, towards.z * scale, 0.0f};
		std::memcpy(position[i], positionValues, sizeof(positionValues));
		std::memcpy(direction[i], directionValues, sizeof(directionValues));
		Put(light.diffuse, diffuse[i]);
		Put(light.specular, specular[i]);
		Put(light.ambient, ambient[i]);
		const float attenuationValues[4] = {light.attenuation0, light.attenuation1, light.attenuation2, light.range};
		// theta and phi are whole cone angles, hence the halves. Cosines are compared in the
		// shader, which spares it an arccosine for each vertex.
		const float spotValues[4] = {std::cos(light.theta / 2.0f), std::cos(light.phi / 2.0f), light.falloff, 0.0f};
		std::memcpy(attenuation[i], attenuationValues, sizeof(attenuationValues));
		std::memcpy(spot[i], spotValues, sizeof(spotValues));
	}
	// The shader text declares its light arrays with a literal 8, so MAX_LIGHTS cannot grow
	// without changing VertexSource.
	const int count = MAX_LIGHTS * 4;
	p.SetFloats(u[U_LIGHT_POSITION], &position[0][0], count);
	p.SetFloats(u[U_LIGHT_DIRECTION], &direction[0][0], count);
	p.SetFloats(u[U_LIGHT_DIFFUSE], &diffuse[0][0], count);
	p.SetFloats(u[U_LIGHT_SPECULAR], &specular[0][0], count);
	p.SetFloats(u[U_LIGHT_AMBIENT], &ambient[0][0], count);
	p.SetFloats(u[U_LIGHT_ATTENUATION], &attenuation[0][0], count);
	p.SetFloats(u[U_LIGHT_SPOT], &spot[0][0], count);
}
