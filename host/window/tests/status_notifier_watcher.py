'''The desktop's tray as StatusNotifierItem programs meet it: the watcher
with a host registered (what Qt asks before it offers a tray icon), which
notes every item that registers with it. A python3-dbusmock template.'''

import dbus

BUS_NAME = 'org.kde.StatusNotifierWatcher'
MAIN_OBJ = '/StatusNotifierWatcher'
MAIN_IFACE = 'org.kde.StatusNotifierWatcher'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {
        'IsStatusNotifierHostRegistered': True,
        'ProtocolVersion': dbus.Int32(0),
        'RegisteredStatusNotifierItems': dbus.Array([], signature='s'),
    })
    mock.AddMethods(MAIN_IFACE, [
        ('RegisterStatusNotifierItem', 's', '',
         'self.props[self.interface]["RegisteredStatusNotifierItems"].append(args[0])'),
        ('RegisterStatusNotifierHost', 's', '', ''),
    ])
