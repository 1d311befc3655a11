// A ground scatter's 80-byte record: GroundScatter::Inst.
struct Record {
    vec4 posAndUpX;
    vec4 upYZAndFwdXY;
    vec4 fwdZAndScale;
    vec4 groundUvAndNormalXY;
    vec4 normalZAndHash;
};

vec3 RootOf(Record record) {
    return record.posAndUpX.xyz;
}

vec3 UpOf(Record record) {
    return vec3(record.posAndUpX.w, record.upYZAndFwdXY.xy);
}

vec3 ScaleOf(Record record) {
    return record.fwdZAndScale.yzw;
}
