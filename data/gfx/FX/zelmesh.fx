// The models of the engine's own asset format, drawn in batches: lit by one directional light, textured by their
// diffuse map. A technique is the material's shader name; "Skinned" after it moves each vertex with up to four
// joints of matBones, whose matrices move column vectors (hence v * M below). Depth writes are left to the
// device, so that transparent models can switch them off.

parameters
{
	mat4 WorldMatrix;
	mat4 ViewProjectionMatrix;
	vec4 CameraPosition;
	vec4 LightDirection = vec4(-0.4, -1.0, 0.3, 0.0);
	vec4 LightColor = vec4(1.0, 0.96, 0.88, 1.0);
	vec4 LightAmbient = vec4(0.35, 0.35, 0.4, 1.0);
	mat4 matBones[40];
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex2 { MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	vec3 normal;
}

vertex
{
	vec4 Place(vec4 position, vec3 objectNormal)
	{
		uv = vantor_TexCoord0.xy;
		normal = normalize((WorldMatrix * vec4(objectNormal, 0.0)).xyz);
		return ViewProjectionMatrix * (WorldMatrix * position);
	}

	vec4 Plain()
	{
		return Place(vec4(vantor_Position.xyz, 1.0), vantor_Normal.xyz);
	}

	vec4 Skinned()
	{
		vec4 weights = vec4(vantor_BlendWeight.xyz, 1.0 - vantor_BlendWeight.x - vantor_BlendWeight.y - vantor_BlendWeight.z);
		vec4 position = vec4(0.0);
		vec3 skinnedNormal = vec3(0.0);
		for (int k = 0; k < 4; ++k)
		{
			mat4 bone = matBones[int(vantor_BlendIndices[k])];
			position += weights[k] * (vec4(vantor_Position.xyz, 1.0) * bone);
			skinnedNormal += weights[k] * (vec4(vantor_Normal.xyz, 0.0) * bone).xyz;
		}
		return Place(vec4(position.xyz, 1.0), skinnedNormal);
	}
}

fragment
{
	vec4 Lit()
	{
		float light = max(dot(normalize(normal), -normalize(LightDirection.xyz)), 0.0);
		vec4 colour = texture(tex0, uv);
		return vec4(colour.rgb * (LightAmbient.rgb + LightColor.rgb * light), colour.a);
	}
}

technique Plain
{
	pass
	{
		vertex = Plain;
		fragment = Lit;
		ZEnable = true;
		CullMode = None;
	}
}

technique PlainSkinned
{
	pass
	{
		vertex = Skinned;
		fragment = Lit;
		ZEnable = true;
		CullMode = None;
	}
}
