#!/usr/bin/python3
"""A desktop portal's Settings interface on the session bus, for tests.

Owns org.freedesktop.portal.Desktop and answers Read as the real portal
does, with the value's variant wrapped in another variant. The values to
serve are given as triples: NAMESPACE KEY VALUE, VALUE in GVariant text
("uint32 1", "false", "1.25"). Prints "ready" once it owns the name.

A test changes a value with org.morvane.test.PortalControl.Change(s, s, v),
which emits SettingChanged before it replies. With --hang, Read never
answers, as a portal that is stuck.
"""
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
CONTROL = "org.morvane.test.PortalControl"
INTERFACES = Gio.DBusNodeInfo.new_for_xml(f"""
<node>
  <interface name="{SETTINGS}">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
  <interface name="{CONTROL}">
    <method name="Change">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="in"/>
    </method>
  </interface>
</node>""")


def main():
    args = sys.argv[1:]
    hang = "--hang" in args
    args = [a for a in args if a != "--hang"]
    values = {}
    for i in range(0, len(args), 3):
        values[(args[i], args[i + 1])] = GLib.Variant.parse(None, args[i + 2], None, None)
    stuck = []

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        namespace = parameters.get_child_value(0).get_string()
        key = parameters.get_child_value(1).get_string()
        if interface == SETTINGS and method == "Read":
            if hang:
                stuck.append(invocation)
            elif (namespace, key) in values:
                wrapped = GLib.Variant("v", values[(namespace, key)])
                invocation.return_value(GLib.Variant.new_tuple(GLib.Variant("v", wrapped)))
            else:
                invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                             "Requested setting not found")
        elif interface == CONTROL and method == "Change":
            value = parameters.get_child_value(2).get_variant()
            values[(namespace, key)] = value
            connection.emit_signal(None, PATH, SETTINGS, "SettingChanged",
                                   GLib.Variant.new_tuple(GLib.Variant("s", namespace),
                                                          GLib.Variant("s", key),
                                                          GLib.Variant("v", value)))
            invocation.return_value(None)

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for interface in INTERFACES.interfaces:
        bus.register_object(PATH, interface, on_call, None, None)
    loop = GLib.MainLoop()

    def on_acquired(*_):
        print("ready", flush=True)

    def on_lost(*_):
        print("could not own org.freedesktop.portal.Desktop", file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                                   Gio.BusNameOwnerFlags.NONE, on_acquired, on_lost)
    # The test closes stdin (or dies): time to go.
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
