/*
 * Draws skinned vertices with a shader program that takes its inputs from the device's current
 * state. Bind makes the program when the device changes, copies the bones, transforms, light,
 * material and texture state into its uniforms and then sets it on the device. The values are
 * copies, so a state changed after Bind reaches the shader only through another Bind. Unbind has
 * to follow the draws.
 */
#include "graphics/VertexBlendProgram.h"

#include "core/Matrix.h"
#include "graphics/RenderDevice.h"

namespace
{
const char* const BLEND_VERTEX_SHADER = R"(in vec4 vantor_Position;
in vec4 vantor_BlendWeight;
in vec4 vantor_Normal;
in vec4 vantor_TexCoord0;
uniform mat4 u_Bones[4];
uniform mat4 u_ViewProjection;
uniform int u_Lighting;
uniform vec4 u_LightDirection;
uniform vec4 u_LightDiffuse;
uniform vec4 u_LightAmbient;
uniform vec4 u_MaterialDiffuse;
uniform vec4 u_MaterialAmbient;
uniform vec4 u_MaterialEmissive;
uniform vec4 u_GlobalAmbient;
out vec4 v_Color;
out vec2 v_TexCoord;
void main()
{
	vec4 position = vec4(0.0);
	vec3 normal = vec3(0.0);
	for (int i = 0; i < 4; ++i)
	{
		position += vantor_BlendWeight[i] * (u_Bones[i] * vec4(vantor_Position.xyz, 1.0));
		normal += vantor_BlendWeight[i] * (u_Bones[i] * vec4(vantor_Normal.xyz, 0.0)).xyz;
	}
	v_Color = vec4(1.0);
	if (u_Lighting != 0)
	{
		float facing = max(dot(normalize(normal), -u_LightDirection.xyz), 0.0);
		vec3 ambient = u_GlobalAmbient.rgb + u_LightAmbient.rgb;
		v_Color = vec4(clamp(u_MaterialEmissive.rgb + u_MaterialAmbient.rgb * ambient + u_MaterialDiffuse.rgb * u_LightDiffuse.rgb * facing, 0.0, 1.0),
			u_MaterialDiffuse.a);
	}
	v_TexCoord = vantor_TexCoord0.xy;
	gl_Position = VantorClip(u_ViewProjection * vec4(position.xyz / max(position.w, 1e-6), 1.0));
}
)";

const char* const BLEND_PIXEL_SHADER = R"(in vec4 v_Color;
in vec2 v_TexCoord;
uniform int u_Textured;
uniform sampler2D u_Texture;
out vec4 vantor_FragColor;
void main()
{
	vantor_FragColor = u_Textured != 0 ? v_Color * texture(u_Texture, v_TexCoord) : v_Color;
}
)";

// In the order of EUniform, since Create stores the handle of name i at index i.
const char* const BLEND_UNIFORMS[] = {"u_Bones", "u_ViewProjection", "u_Lighting", "u_LightDirection", "u_LightDiffuse", "u_LightAmbient",
	"u_MaterialDiffuse", "u_MaterialAmbient", "u_MaterialEmissive", "u_GlobalAmbient", "u_Textured", "u_Texture"};

void PutColor(CShaderProgram& program, int uniform, const SColorValue& color)
{
	const float values[4] = {color.r, color.g, color.b, color.a};
	program.SetFloats(uniform, values, 4);
}

void PutInt(CShaderProgram& program, int uniform, int value)
{
	program.SetInts(uniform, &value, 1);
}
}

bool CVertexBlendProgram::Create(CRenderDevice* device)
{
	// Noted before the attempt, so that Bind does not try to build the program again on a device
	// that failed; it finds m_Program empty and answers false.
	m_Device = device;
	m_Program.Reset();
	if (Failed(device->CreateShaderProgram(BLEND_VERTEX_SHADER, BLEND_PIXEL_SHADER, m_Program.Receive(), nullptr)))
	{
		m_Program.Reset();
		return false;
	}
	for (int i = 0; i < UNIFORM_COUNT; ++i)
		m_Uniforms[i] = m_Program->GetUniform(BLEND_UNIFORMS[i]);
	return true;
}

bool CVertexBlendProgram::Bind(CRenderDevice* device, const SMatrix* bones, int count)
{
	if (device != m_Device && !Create(device))
		return false;
	if (!m_Program)
		return false;
	CShaderProgram& program = *m_Program.Get();
	// Zeroed, so that a bone beyond count adds nothing to position, normal or w.
	float matrices[MAX_MATRICES * 16] = {};
	for (int i = 0; i < MAX_MATRICES && i < count; ++i)
		for (int e = 0; e < 16; ++e)
			matrices[i * 16 + e] = bones[i].m[e / 4][e % 4];
	program.SetFloats(m_Uniforms[UNIFORM_BONES], matrices, MAX_MATRICES * 16);
	program.SetMatrix(m_Uniforms[UNIFORM_VIEWPROJECTION], MatrixMultiply(device->GetTransform(TRANSFORM_VIEW), device->GetTransform(TRANSFORM_PROJECTION)));
	SLight light;
	// When this is false the light values sent below go unread, as the shader then leaves its
	// colour white.
	const bool lit = device->GetRenderState(RS_LIGHTING) != 0 && device->IsLightEnabled(0) && device->GetLight(0, light) == RESULT_OK;
	PutInt(program, m_Uniforms[UNIFORM_LIGHTING], lit ? 1 : 0);
	const float direction[4] = {light.direction[0], light.direction[1], light.direction[2], 0.0f};
	program.SetFloats(m_Uniforms[UNIFORM_LIGHTDIRECTION], direction, 4);
	PutColor(program, m_Uniforms[UNIFORM_LIGHTDIFFUSE], light.diffuse);
	PutColor(program, m_Uniforms[UNIFORM_LIGHTAMBIENT], light.ambient);
	PutColor(program, m_Uniforms[UNIFORM_MATERIALDIFFUSE], device->GetMaterial().diffuse);
	PutColor(program, m_Uniforms[UNIFORM_MATERIALAMBIENT], device->GetMaterial().ambient);
	PutColor(program, m_Uniforms[UNIFORM_MATERIALEMISSIVE], device->GetMaterial().emissive);
	const uint32_t global = device->GetRenderState(RS_AMBIENT);
	// The packed colour has alpha in its top byte, then red, green and blue: 0x00FF8000 gives red
	// 1.0, green about 0.5, blue 0 and alpha 0.
	PutColor(program, m_Uniforms[UNIFORM_GLOBALAMBIENT],
		{((global >> 16) & 0xFF) / 255.0f, ((global >> 8) & 0xFF) / 255.0f, (global & 0xFF) / 255.0f, ((global >> 24) & 0xFF) / 255.0f});
	PutInt(program, m_Uniforms[UNIFORM_TEXTURED], device->GetTexture(0) != nullptr ? 1 : 0);
	// The sampler reads texture stage 0, the stage tested just above.
	PutInt(program, m_Uniforms[UNIFORM_TEXTURE], 0);
	device->SetShaderProgram(&program);
	return true;
}

void CVertexBlendProgram::Unbind(CRenderDevice* device)
{
	device->SetShaderProgram(nullptr);
}
