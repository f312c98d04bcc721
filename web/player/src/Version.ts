// The client speaks this protocol version; the server refuses a session whose
// "Version" differs, so it moves together with the server's version.
export const kClientVersion = "7.30";
