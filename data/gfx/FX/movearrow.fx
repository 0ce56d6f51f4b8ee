// The move arrow of a selected, moving unit: a ribbon laid on the map along its path. vProgress_Move.x is the length
// shown so far (the arrow grows from its start), vProgress_Move.y the length the unit has already covered, drawn
// darker; vIsArmy is 1 for an army (green) and 0 for a navy (blue). The texture's u runs across the ribbon, v along it.

parameters
{
	mat4 ViewProjectionMatrix;
	vec4 vProgress_Move = vec4(0.0, 0.0, 0.0, 0.0);
	float vIsArmy = 1.0;
	sampler2D tex0 { AddressU = Clamp; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	float along;
}

vertex
{
	vec4 Ribbon()
	{
		uv = vec2(vantor_TexCoord0.x, vantor_TexCoord0.y * 0.1);
		along = vantor_TexCoord0.y;
		return ViewProjectionMatrix * vec4(vantor_Position.xyz + vec3(0.0, 0.3, 0.0), 1.0);
	}
}

fragment
{
	vec4 Arrow()
	{
		if (along > vProgress_Move.x)
			discard;
		vec3 tint = mix(vec3(0.25, 0.45, 0.95), vec3(0.3, 0.85, 0.25), vIsArmy);
		float covered = along < vProgress_Move.y ? 0.45 : 1.0;
		float edge = 1.0 - abs(uv.x * 2.0 - 1.0);
		vec4 colour = texture(tex0, uv);
		return vec4(tint * covered * (0.6 + 0.4 * colour.rgb), clamp(edge * 3.0, 0.0, 1.0) * 0.85);
	}
}

technique tec0
{
	pass
	{
		vertex = Ribbon;
		fragment = Arrow;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = true;
		ZWriteEnable = false;
		CullMode = None;
	}
}
